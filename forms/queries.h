// Form queries (window geometry, fonts, UNION boxes) and the values a
// property-sheet sub-form carries between its ITEM, BDATA and EDATA boxes
// and the box that holds it.
#ifndef VOK_FORMS_QUERIES_H
#define VOK_FORMS_QUERIES_H

#include <cstddef>

extern int font_h;  // label font height, negative (default -12)
extern int font_w;  // text font height, negative (default 0)

struct union_pos {
    int x, y;
};
extern union_pos union_list[];
extern int union_count;

// The saved value of one holder field of a DATA form.
struct data_val_rec {
    int n;             // the field number (a BDATA box's field 3 is "p" followed by n)
    char value[256];   // the chosen option's value
};
// Fields with a saved value, those of the DATA sheet opened last; when the
// table is full, a field not yet in it is named on the CODE output and not kept.
const int data_val_cap = 1000;
extern char data_items[512];
extern data_val_rec data_vals[data_val_cap];
extern int data_val_num;

struct form_geometry_rec {
    char name[100];
    char caption[512];
    char flag[100];
    int x, y, width, height;
};
int form_geometry(form_geometry_rec *out);  // -1 without a top box
// True when form_geometry's result places a window: a top box whose fields
// leave the width or the height empty or below 1 gives no place.
bool gives_window_place(const form_geometry_rec &g);
int get_qfont();
int get_union_list();
int union_num();
int get_union(int i, int *x, int *y);
void get_box_fields(int i, char (&f0)[512], char (&f1)[512], char (&f2)[512]);
void get_kind_name(int i, char *kind, int kind_size, char *name, int name_size);
int has_work_box();
void reset_item_marks();
int find_style_line(int i);  // -1 missing file or no style line
// Fills the sub-form from its holder; 1 when no form is stacked.  An EDATA
// or BDATA box that names "p" without a field number is named on the CODE
// output and shows nothing.
int name_items();
// Writes the sub-form's values back into the holder; 1 when no form is
// stacked.  An EDATA or chosen BDATA box that names "p" without a field
// number is named on the CODE output and writes nothing.
int store_item_values();
// The saved value of field n of a DATA form ("" when none was saved).
const char *data_val(int n);
// Saves value as field n's: 0 kept, 1 not (the table full).
int data_val_set(int n, const char *value);
// Keeps the chosen values of the current DATA sheet, in place of the last
// sheet's; a field of the sheet left without a chosen option keeps the value
// it had when the same read of the sheet last kept them (the sheet laid out
// again), so what the sheet file held comes back.  A chosen BDATA box whose
// field 3 is "p" without a field number (digits alone, at most INT_MAX) is
// not kept; on a sheet opened from no holder it is named on the CODE output
// (name_items names it on a stacked one).
void load_data_values();
// Empties the saved values and forgets the sheet they came from.
void data_values_reset();
void apply_data_values();
void clear_item_chain(int i);

#endif
