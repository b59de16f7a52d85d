// Semantic passes before execution: internal-function calls, the repeat
// estimate, variable storage, value kinds and node linking.
#include <cstdlib>

#include "calc/calc_tables.h"
#include "shell/bigmem.h"

// One row per variable; calc_var_num rows are in use.
calc_var calc_var_tab[calc_var_max];
int calc_var_num;

namespace {

// Counts the repeats that one call implies: a 'V' call on a declared row takes the declared count,
// and any other call takes the product of the sizes of its array arguments.
double loop_count(int call)
{
    const int row = node_var(call);
    if (tok_type(call) == 'V' && row >= 0 && calc_var_tab[row].decl >= 0) {
        return calc_decl_tab[calc_var_tab[row].decl].count;
    }
    double n = 1.0;
    for (int k = 0; k < nd(call).nchild; ++k) {
        const int a = kid(call, k);
        const int v = node_var(a);
        // Only range forms multiply: with arguments of sizes 5 and 4 the count is 20, and scalar
        // forms add a factor of 1.
        if (v >= 0 && (nd(a).type == 'v' || nd(a).type == 'a' || nd(a).type == 's' || nd(a).type == 'b' ||
                       nd(a).type == 'm')) {
            n *= calc_var_tab[v].size;
        }
    }
    return n;
}

// Reads the first index item of a SIGMA, after unwrapping an x%n item; a range form counts its
// variable's size, anything else counts 1.
double sigma_count(int first)
{
    int a = first;
    if (nd(a).type == 'q' && nd(a).nchild > 0) a = kid(a, 0);
    const int v = node_var(a);
    if (v >= 0 && (nd(a).type == 'v' || nd(a).type == 'a' || nd(a).type == 's' || nd(a).type == 'b' ||
                   nd(a).type == 'm')) {
        return calc_var_tab[v].size;
    }
    return 1.0;
}

double max2(double a, double b) { return a > b ? a : b; }

// The value kind of a variable standing in the context given.
int leaf_kind(int context)
{
    switch (context) {
    case ctx_complex: return vk_complex_leaf;
    case ctx_imatrix: return vk_complex;
    case ctx_matrix: return vk_real;
    case ctx_quaternion: return vk_quaternion_leaf;
    case ctx_cayley: return vk_octonion_leaf;
    default: return vk_plain;
    }
}

// The value kind of any other node standing in the context given.
int node_kind_in(int context)
{
    switch (context) {
    case ctx_complex: case ctx_imatrix: return vk_complex;
    case ctx_matrix: return vk_real;
    case ctx_quaternion: return vk_quaternion;
    case ctx_cayley: return vk_octonion;
    default: return vk_plain;
    }
}

// from lets a typed block skip child 0, its head.
void visit_children(int node, int from, int kind, int mode)
{
    for (int k = from; k < nd(node).nchild; ++k) propagate_kinds(kid(node, k), kind, mode);
}

}  // namespace

// Visits the children first, so every call in the subtree is checked even after one fails; returns
// 1 if any call is unresolved or has the wrong argument count.
int check_inner_funcs(int node, int depth)
{
    int bad = 0;
    for (int k = 0; k < nd(node).nchild; ++k) bad |= check_inner_funcs(kid(node, k), depth + 1);
    calc_node &x = nd(node);
    if (x.code != op_call || x.tok < 0) return bad;
    const int label = calc_tok[x.tok].index;
    // A call without a label slot fails without a message.
    if (label < 0) return 1;
    const calc_label &l = calc_label_tab[label];
    if (l.link < 0) {
        // The node's warn flag keeps each message to once per call node, even across repeated
        // passes.
        if (!x.warn) {
            x.warn = 1;
            calc_printf("F500 行番号(%d) カラム位置(%d)の内部関数(%s)が定義されていません %d⇒?\r\n",
                        calc_tok[x.tok].line, calc_tok[x.tok].col + 1, l.name, x.nchild);
        }
        return 1;
    }
    // A link above 0 points one past the node holding the parameter list; a link of 0 means no
    // parameters.
    const int params = l.link > 0 ? nd(l.link - 1).nchild : 0;
    if (params != x.nchild) {
        if (!x.warn) {
            x.warn = 1;
            calc_printf("F510 行番号(%d) カラム位置(%d)の内部関数(%s)の引数が不一致です %d⇒%d\r\n", calc_tok[x.tok].line,
                        calc_tok[x.tok].col + 1, l.name, x.nchild, params);
        }
        return 1;
    }
    return bad;
}

// Estimates the largest product of loop counts along any path of the tree; factor carries the
// product of the enclosing loops, and flag 1 marks the inside of a MATRIX or IMATRIX block.
double count_repeats(int node, double factor, int flag)
{
    const calc_node &x = nd(node);
    // Inside such a block a 'V' function call repeats by its own count and a complex-function node
    // counts once.
    if (flag == 1 && x.type == 'F' && tok_type(node) == 'V') return loop_count(node) * factor;
    if (flag == 1 && x.code == fn_complex) return factor;
    if ((x.code == op_all || x.code == kw_lla) && x.type == 'G') {
        // ALL and LLA multiply by the count of their index child and scan the body with it: an ALL
        // over size 10 holding a SIGMA over size 5 gives 50.
        const double f = factor * loop_count(kid(node, 0));
        // The result is never below the enclosing factor, even for an empty body.
        return max2(count_repeats(kid(node, 1), f, flag), factor);
    }
    if (x.code == fn_sigma && x.nchild > 0) {
        const double f = factor * sigma_count(kid(node, 0));
        double best = f;
        // Child 0 holds the SIGMA's indexes, so only later children are scanned, and the result is
        // at least the SIGMA's own product.
        for (int k = 1; k < x.nchild; ++k) best = max2(best, count_repeats(kid(node, k), f, flag));
        return best;
    }
    if ((x.code == kw_matrix || x.code == kw_imatrix) && x.type == 'G') {
        return max2(count_repeats(kid(node, 1), factor, 1), factor);
    }
    // Leaves return the factor, so any node with children yields the largest figure among its
    // branches.
    if (x.nchild == 0) return factor;
    double best = 0.0;
    for (int k = 0; k < x.nchild; ++k) best = max2(best, count_repeats(kid(node, k), factor, flag));
    return best;
}

int alloc_vars()
{
    // All rows are nulled first, so after an early failure free_vars meets only real blocks or
    // null pointers, and free ignores null.
    for (int i = 0; i < calc_var_num; ++i) calc_var_tab[i].storage = nullptr;
    for (int i = 0; i < calc_var_num; ++i) {
        calc_var &v = calc_var_tab[i];
        if (v.count < 0) {
            calc_printf("F520 変数(%s)のサイズが指定されていません、取りあえず1個にします\r\n", var_disp_name(v.letter));
            v.count = 1;
        }
        // A row whose total exceeds count grows to total.
        if (v.total > v.count) v.count = v.total;
        long long doubles = v.count;
        // A declared row holds calc_decl_tab[decl].count doubles per element.
        if (v.decl >= 0) doubles *= calc_decl_tab[v.decl].count;
        const long long bytes = doubles * static_cast<long long>(sizeof(double));
        // More than 0x7FFFFFFF bytes is refused without allocating and handled as a failed
        // allocation: a count of 300000000 needs 2400000000 bytes.
        void *p = bytes > 0x7FFFFFFFLL ? nullptr : big_calloc(static_cast<size_t>(doubles), sizeof(double));
        if (p == nullptr) {
            calc_printf("F521 変数(%s)のサイズ(0X%08llX)、doubleを%lld個が大き過ぎてメモリを確保出来ません\r\n",
                        var_disp_name(v.letter), static_cast<unsigned long long>(bytes), doubles);
            // Stops at the first failure, so later rows keep null storage and element reads return
            // 0.0.
            return 1;
        }
        v.storage = static_cast<double *>(p);
        // cap counts doubles, not bytes, and every reader compares element offsets against it.
        v.cap = doubles;
        v.kind = vk_real;
    }
    return 0;
}

int free_vars()
{
    for (int i = 0; i < calc_var_num; ++i) {
        free(calc_var_tab[i].storage);
        calc_var_tab[i].storage = nullptr;
        // cap returns to 0 so element reads after freeing return 0.0.
        calc_var_tab[i].cap = 0;
    }
    return 0;
}

// Pushes value kinds down the tree: kind is the context a node stands in, and mode the enclosing
// typed block, used as an index into the two five-entry tables whenever it is not bm_none.
int propagate_kinds(int node, int kind, int mode)
{
    calc_node &x = nd(node);
    static const int mode_child[5] = {ctx_real, ctx_matrix, ctx_imatrix, ctx_quaternion, ctx_cayley};
    static const int mode_node[5] = {vk_plain, vk_real, vk_complex, vk_quaternion, vk_octonion};
    switch (x.code) {
    case op_assign:
    case op_add_to:
        // Outside a typed block an assignment passes its own context on; inside one, its children
        // take the block's child context and the node takes the block's kind.
        if (mode == bm_none) {
            visit_children(node, 0, kind, mode);
        } else {
            visit_children(node, 0, mode_child[mode], mode);
            x.kind = static_cast<unsigned char>(mode_node[mode]);
        }
        return 0;
    case op_var:
        // A variable is checked against the context before it takes its leaf kind.
        check_op_kind(node, kind);
        x.kind = static_cast<unsigned char>(leaf_kind(kind));
        return 0;
    case op_prt: case kw_out: case kw_mprt:
        // Output statements are neither visited nor given a kind.
        return 0;
    case fn_gamma:  // GAMMA: its arguments stay plain, the node takes the block's kind
        x.kind = static_cast<unsigned char>(node_kind_in(kind));
        return 0;
    case kw_tr: case kw_det:
        // TR and DET are complex in complex contexts and real otherwise, but under a plain real
        // context the node's kind is left as it was.
        if (kind == ctx_complex || kind == ctx_imatrix) {
            x.kind = vk_complex;
            visit_children(node, 0, ctx_imatrix, mode);
        } else {
            if (kind != ctx_real) x.kind = vk_real;
            visit_children(node, 0, ctx_matrix, mode);
        }
        return 0;
    case fn_argument: case fn_real: case fn_imaginary: case fn_iabs:
        x.kind = vk_complex;
        visit_children(node, 0, ctx_complex, mode);
        return 0;
    case fn_complex:
        x.kind = vk_complex;
        visit_children(node, 0, ctx_real, mode);
        return 0;
    case op_eq_complex: visit_children(node, 0, ctx_imatrix, mode); return 0;
    case op_set_complex: case op_add_complex: case fn_itrace: visit_children(node, 0, ctx_complex, mode); return 0;
    case op_eq_real: visit_children(node, 0, ctx_matrix, mode); return 0;
    case fn_norm: case fn_element: case fn_onorm: case fn_oelement: {
        const bool quaternion = x.code == fn_norm || x.code == fn_element;
        // The first argument stands in a quaternion or cayley context and the rest are real.
        if (x.nchild > 0) propagate_kinds(kid(node, 0), quaternion ? ctx_quaternion : ctx_cayley, mode);
        visit_children(node, 1, ctx_real, mode);
        x.kind = static_cast<unsigned char>(quaternion ? vk_quaternion : vk_octonion);
        return 0;
    }
    case fn_quarter: visit_children(node, 0, kind, mode); x.kind = vk_quaternion; return 0;
    case fn_octal: visit_children(node, 0, kind, mode); x.kind = vk_octonion; return 0;
    case op_eq_quaternion: visit_children(node, 0, ctx_quaternion, mode); return 0;
    case op_eq_octonion: visit_children(node, 0, ctx_cayley, mode); return 0;
    default: break;
    }
    const bool typed_block =
        x.code == kw_matrix || x.code == kw_imatrix || x.code == fn_quaternion || x.code == fn_cayley;
    // A typed block keeps its context, skips child 0 and switches the mode for the rest.
    if (x.type == 'G' && typed_block) {
        const int m = x.code == kw_matrix       ? bm_matrix
                      : x.code == kw_imatrix    ? bm_imatrix
                      : x.code == fn_quaternion ? bm_quaternion
                                                : bm_cayley;
        visit_children(node, 1, kind, m);
    } else {
        visit_children(node, 0, kind, mode);
    }
    // Any other node takes its kind from the context alone.
    x.kind = static_cast<unsigned char>(node_kind_in(kind));
    return 0;
}

int check_op_kind(int node, int block)
{
    const int row = var_of_node(node);  // a register names no variable
    // Only declared rows are checked.
    if (row < 0 || calc_var_tab[row].decl < 0) return 0;
    const int mk = calc_decl_tab[calc_var_tab[row].decl].mkind;
    const char *text = nullptr;
    const char *code = nullptr;
    switch (block) {
    case ctx_real: if (mk != vk_real) code = "F335", text = "実数"; break;
    case ctx_complex: if (mk != vk_complex) code = "F334", text = "複素数"; break;
    case ctx_imatrix: if (mk != vk_complex) code = "F334", text = "IMATRIX"; break;
    case ctx_matrix: if (mk != vk_real) code = "F333", text = "MATRIX"; break;
    // A declared variable inside QUATERNION or CAYLEY is reported whatever its declared kind.
    case ctx_quaternion: code = "F331", text = "QUATERNION"; break;
    case ctx_cayley: code = "F332", text = "CAYLEY"; break;
    default: break;
    }
    if (code == nullptr) return 0;
    const calc_token &t = calc_tok[nd(node).tok];
    calc_printf("%s 行番号(%d) カラム位置(%d)の変数(%s)の演算種別(%s)に矛盾があります\r\n", code, t.line, t.col + 1,
                var_disp_name(calc_var_tab[row].letter), text);
    // Every mismatch is counted in calc_kind_errs and reported once per call.
    ++calc_kind_errs;
    return 1;
}

int link_nodes(int root)
{
    calc_node &x = nd(root);
    // A 'V' function call on a declared row whose declared count equals its mkind marks the row
    // declared and sets the node's flag2, which function_form checks before printing.
    if (x.type == 'F' && tok_type(root) == 'V') {
        const int row = node_var(root);
        if (row >= 0 && calc_var_tab[row].decl >= 0) {
            const calc_decl &d = calc_decl_tab[calc_var_tab[row].decl];
            if (d.count == d.mkind) {
                calc_var_tab[row].declared = 1;
                x.flag2 = 1;
            }
        }
    }
    // The walk covers the whole tree, so every such call node is marked.
    for (int k = 0; k < x.nchild; ++k) link_nodes(kid(root, k));
    return 0;
}

// The last linking pass has nothing left to change in the variable rows.
int calc_link_pass3() { return 0; }
