/* EDIT: an edit control: its text and window style */
struct EDIT {
	LPSTR text;
	DWORD style;
};
