/* PROC: a procedure of a WORK form: field 1 names its sub-form */
struct PROC {
	LPSTR unused0;
	LPSTR form;
};
