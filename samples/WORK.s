/* WORK: a WORK form's top box, with no fields */
struct WORK {
};
