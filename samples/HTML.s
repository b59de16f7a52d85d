/* HTML: a page form's top box: field 2 the script language */
struct HTML {
	LPSTR unused0;
	LPSTR unused1;
	LPSTR language;
};
