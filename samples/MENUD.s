/* MENUD: a standard system-menu item deleted by name, with no fields */
struct MENUD {
};
