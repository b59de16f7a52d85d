/* MENUG: a separator of the system menu, with no fields */
struct MENUG {
};
