/* MENUA: a system-menu item: its text */
struct MENUA {
	LPSTR text;
};
