/* COMBOBOX: a combo box: its text and window style */
struct COMBOBOX {
	LPSTR text;
	DWORD style;
};
