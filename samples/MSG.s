/* MSG: a text table of the window */
struct MSG {
	LPSTR text;
};
