/* FONT: a font, the arguments of CreateFont in their order */
struct FONT {
	int height;
	int width;
	int escapement;
	int orientation;
	int weight;
	DWORD italic;
	DWORD underline;
	DWORD strikeout;
	DWORD charset;
	DWORD outprecision;
	DWORD clipprecision;
	DWORD quality;
	DWORD pitchandfamily;
	LPSTR facename;
};
