/* STOCKOBJ: a stock brush named by its relation, with no fields */
struct STOCKOBJ {
};
