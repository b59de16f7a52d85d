/* PROJ: a project form's top box, with no fields */
struct PROJ {
};
