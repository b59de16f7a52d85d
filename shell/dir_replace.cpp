// Whole rewrites of project files through a temporary beside them.
#include "shell/dir_replace.h"

#include <cstdlib>

#include "shell/dirs.h"
#include "shell/sysfile.h"
#include "shell/text.h"

namespace {

// The path of rest in folder slot n; false when the slot is missing or the path does not fit.
bool slot_file(char *out, size_t size, int n, const char *rest)
{
    char folder[dir_path_size];
    return get_proj_dir(folder, n) && join_path(out, size, folder, rest) == 0;
}

// Buffers for the temporaries being written, larger than the C library's
// own: a long output is written in a quarter of the calls.  Each is taken
// from the heap, where the memory that the files read before let go is
// ready, and given back when its temporary is closed.  A temporary opened
// while every slot is taken, or when the heap is short, keeps the library's
// buffer.
const size_t write_buffer_size = 16384;
struct write_buffer {
    FILE *fp;     // the temporary it buffers, null when the slot is free
    char *bytes;  // malloc'd
};
write_buffer write_buffers[4];

void give_write_buffer(FILE *fp)
{
    for (write_buffer &b : write_buffers) {
        if (b.fp != nullptr) continue;
        b.bytes = static_cast<char *>(malloc(write_buffer_size));
        if (b.bytes != nullptr && setvbuf(fp, b.bytes, _IOFBF, write_buffer_size) == 0) {
            b.fp = fp;
        } else {
            free(b.bytes);
            b.bytes = nullptr;
        }
        return;
    }
}

// The buffer given to fp, null none.
write_buffer *buffer_of(const FILE *fp)
{
    for (write_buffer &b : write_buffers) {
        if (fp != nullptr && b.fp == fp) return &b;
    }
    return nullptr;
}

}  // namespace

bool dir_replace_open(dir_replacement *r, const char *name)
{
    r->fp = nullptr;
    char path[1024];
    if (is_drive_path(name) || name[0] == '\\' || name[0] == '/') return dir_replace_at(r, name);
    if (has_dir_prefix(name)) {
        return slot_file(path, sizeof path, dir_index(name[0]), name + 2) && dir_replace_at(r, path);
    }
    char folder[dir_path_size];
    for (int n = 0; get_proj_dir(folder, n) && folder[0] != '\0'; ++n) {
        if (join_path(path, sizeof path, folder, name) == 0 && dir_replace_at(r, path)) return true;
    }
    return false;
}

bool dir_replace_at(dir_replacement *r, const char *path)
{
    r->fp = nullptr;
    if (format_text(r->path, sizeof r->path, "%s", path) != 0 ||
        format_text(r->temp, sizeof r->temp, "%s.$$$", path) != 0) {
        return false;
    }
    r->fp = sys_fopen(r->temp, "w");
    if (r->fp != nullptr) give_write_buffer(r->fp);
    return r->fp != nullptr;
}

bool home_replace_open(dir_replacement *r, const char *name)
{
    r->fp = nullptr;
    char path[1024];
    return format_text(path, sizeof path, "%s", name) == 0 && home_path(path, sizeof path) == 0 &&
           dir_replace_at(r, path);
}

int dir_replace_close(dir_replacement *r, bool ok)
{
    write_buffer *buffer = buffer_of(r->fp);
    ok = close_written(r->fp) && ok;
    if (buffer != nullptr) {  // free once the close has written it out
        free(buffer->bytes);
        *buffer = write_buffer{};
    }
    r->fp = nullptr;
    if (ok && host_rename_over(r->temp, r->path) == 0) return 0;
    sys_remove(r->temp);
    return 1;
}
