/* DEFAULT: the default branch of a switch, with no fields */
struct DEFAULT {
};
