package 販売;
public class 顧客マスタ {
    private int 件数;
    public int データ取得(int 番号) {
        return 与信確認(番号) ? 番号 : 0;
    }
    boolean 与信確認(int 番号) {
        return 番号 < ユーザー数();
    }
    int ユーザー数() {
        return 件数;
    }
    void マスタ更新() {
        件数 = データ取得(件数);
    }
}
