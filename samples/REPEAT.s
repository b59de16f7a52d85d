/* REPEAT: a grid of the boxes it is linked to by SET: columns, rows and the gaps between them */
struct REPEAT {
	int columns;
	int rows;
	int xgap;
	int ygap;
};
