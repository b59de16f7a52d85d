/* WNDCLASS: the window class of the form, the members of WNDCLASS in their order */
struct WNDCLASS {
	UINT style;
	int cbClsExtra;
	int cbWndExtra;
	HICON hIcon;
	HCURSOR hCursor;
	HBRUSH hbrBackground;
	LPSTR lpszMenuName;
};
