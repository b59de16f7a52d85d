/* POSI: a position table entry, with no fields */
struct POSI {
};
