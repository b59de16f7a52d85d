/* TABSTOP: the tab order of the controls it is linked to by SET, with no fields */
struct TABSTOP {
};
