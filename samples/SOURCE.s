/* SOURCE: a source of a WORK form: its file name */
struct SOURCE {
	LPSTR file;
};
