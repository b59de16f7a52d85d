/* SMENU: a system-menu form's top box, with no fields */
struct SMENU {
};
