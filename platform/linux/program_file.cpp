// The program's own file, as Linux names it in /proc.
#include "program_file.h"

#include <unistd.h>

std::string programFileName() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "megachow";
    std::string name(path, static_cast<std::size_t>(length));
    name = name.substr(name.find_last_of('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}
