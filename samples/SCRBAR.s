/* SCRBAR: a scroll bar: its text and window style */
struct SCRBAR {
	LPSTR text;
	DWORD style;
};
