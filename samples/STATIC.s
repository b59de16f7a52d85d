/* STATIC: a static control: its text and window style */
struct STATIC {
	LPSTR text;
	DWORD style;
};
