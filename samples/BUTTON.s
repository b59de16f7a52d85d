/* BUTTON: a push button: its caption and window style */
struct BUTTON {
	LPSTR text;
	DWORD style;
};
