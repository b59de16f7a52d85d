/* STRING: a line of text on a page */
struct STRING {
	LPSTR text;
};
