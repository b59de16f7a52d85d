/* JOIN: a text joining the window's objects */
struct JOIN {
	LPSTR text;
};
