/* LISTBOX: a list box: its text and window style */
struct LISTBOX {
	LPSTR text;
	DWORD style;
};
