/* FORM: a window form's top box: its caption, place and size */
struct FORM {
	LPSTR unused0;
	LPSTR caption;
	LPSTR unused2;
	int x;
	int y;
	int width;
	int height;
};
