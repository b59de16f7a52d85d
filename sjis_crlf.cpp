/* 日本語のコメント */
#define 最大 10
#define MAX 10
class 画面 {
  void 表示(int 値) {
    printf("ソース\n");
  }
};
int main(void)
{
    return 0; // 終了
}
