/* main returns データ取得(1) + データ取得(2), each value kept only when positive: 1 + 2 = 3. */
static int 与信確認(int 番号)
{
    return 番号 > 0;
}
int データ取得(int 番号)
{
    if (与信確認(番号)) return 番号;
    return 0;
}
int ユーザー数(void)
{
    return データ取得(1) + データ取得(2);
}
int main(void)
{
    return ユーザー数();
}
