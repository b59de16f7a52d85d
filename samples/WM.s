/* WM: a window message named by the box, with no fields */
struct WM {
};
