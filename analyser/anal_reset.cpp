// The reset of the analyser's state to that of a fresh program.
#include "analyser/anal_reset.h"


#include "analyser/anal_inputs.h"
#include "analyser/anal_main.h"
#include "analyser/body_scan.h"
#include "analyser/calls.h"
#include "analyser/flow_extract.h"
#include "analyser/flow_grid.h"
#include "analyser/flow_nodes.h"
#include "analyser/includes.h"
#include "analyser/nesting.h"
#include "analyser/options.h"
#include "analyser/parser.h"
#include "analyser/preproc.h"
#include "analyser/range_labels.h"
#include "analyser/report.h"
#include "analyser/search_keys.h"
#include "analyser/source_load.h"
#include "analyser/startup_tables.h"
#include "analyser/steps.h"
#include "analyser/wordattr.h"
#include "shell/sjis.h"

// Always returns 0. Each step puts one table or counter back to the value it holds before any run,
// so the next anal_main starts as it would after program start.
int anal_reset()
{
    empty_source();
    cur_file[0] = '\0';
    header_file = 0;
    c_file = 0;
    load_cut = 0;
    clear_line_rows();
    clear_defines();
    snapshot_num = 0;
    reset_reader();
    reader_lines = nullptr;
    reader_count = 0;
    inactive_label_mode = 2;
    clear_range_labels();
    static_line = 0;
    static_old_line = 0;
    static_cmd[0] = '\0';
    g_fileindex = 0;
    reset_options();
    reset_anal_inputs();
    // Set again so that the next anal_main calls clear_cbp before its first file.
    anal_first_run = 1;
    // These take the same starting values that anal_main.cpp gives them and that analyse_file sets
    // for each file.
    ref_next_line = 1;
    ref_header_due = 1;
    extern_depth = 0;
    class_depth = 0;
    anon_count = 0;
    // begin_line -1 matches what analyse_file sets before each file.
    begin_line = -1;
    // -1 marks that no function head has been read; report_function_hits tests func_line[0] <= 0.
    func_line[0] = func_line[1] = -1;
    func_name[0][0] = func_name[1][0] = '\0';
    prev_class_depth = -1;
    reset_begin_end();
    param_num = 0;
    prev_token[0] = '\0';
    prev_token_member = false;
    call_tables_reset();
    clear_includes();
    set_search_key("");
    clear_multi_keys();
    for (int i = 0; i < word_list_count; ++i) word_list_num[i] = 0;
    free_cb_records();
    free_labels();
    reset_file_whenever();
    cb_base_num = 0;
    // -1 matches what flow_function sets before a chart is extracted.
    sel_cb = -1;
    cur_cb = -2;
    last_caption_code = 0;
    flow_wide = 0;
    reset_flow_pieces();
    init_sjis_table();
    init_char_class();
    clear_step_records();
    nest_counting = 0;
    return 0;
}
