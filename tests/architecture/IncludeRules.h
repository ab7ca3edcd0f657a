#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// Reads the include table of docs/ARCHITECTURE.md and checks sources against it. Paths are
// relative to the repository root with '/' separators; folders end with '/'.
namespace architecture {

// One row of the table: files under `folder` may include files of their own folder and of
// the folders in `mayInclude`. `target` is the CMake library built from the folder (empty for none).
struct FolderRule {
    std::string folder;
    std::string target;
    std::vector<std::string> mayInclude;
};

struct IncludeTable {
    std::vector<FolderRule> rows;
    // Rows that could not be read, as messages.
    std::vector<std::string> errors;
};

// The rows of every table with a "folder" and a "may include" column in the section whose
// heading is `section` (a "target" column is optional).
IncludeTable ParseIncludeTable(const std::string& markdown, const std::string& section);

// The row a path belongs to: the one with the longest folder that starts the path; null for none.
const FolderRule* RowOf(const IncludeTable& table, const std::string& path);

struct SourceFile {
    std::string path;
    std::string text;
};

// One `#include "..."` line.
struct Include {
    std::string file;
    int line = 0;
    std::string written;
    // The repository file it names, found the way the build finds it: next to the including
    // file, from the repository root, and for tests from tests/; empty when none exists.
    std::string resolved;
};

std::vector<Include> ReadIncludes(const std::vector<SourceFile>& files, const std::set<std::string>& existing);

// Every include that goes against the table, and every quoted include of no repository file.
std::vector<std::string> CheckIncludes(const IncludeTable& table, const std::vector<Include>& includes);

// Which row includes which other row, each edge with the first include that makes it.
using FolderGraph = std::map<std::string, std::map<std::string, Include>>;
FolderGraph BuildFolderGraph(const IncludeTable& table, const std::vector<Include>& includes);

// A cycle of the graph as its folders, the first repeated at the end; empty when there is none.
std::vector<std::string> FindCycle(const std::map<std::string, std::set<std::string>>& graph);
std::map<std::string, std::set<std::string>> EdgesOf(const FolderGraph& graph);
// "a/ -> b/ (a/X.h:3) -> a/ (b/Y.h:7)".
std::string DescribeCycle(const std::vector<std::string>& cycle, const FolderGraph& graph);

// The link dependencies of each layer library, as CMake configured them (see cmake/PoplineLayer.cmake).
struct LayerLinks {
    std::set<std::string> publicLinks;
    std::set<std::string> privateLinks;
};
std::map<std::string, LayerLinks> ParseLayerLinks(const std::string& text);

// The layers CMake builds are the table's targets, each links exactly the layers its files
// include, PUBLIC when one of its headers includes that layer and PRIVATE otherwise.
std::vector<std::string> CheckLinks(const IncludeTable& table, const std::vector<Include>& includes,
                                    const std::map<std::string, LayerLinks>& links);

}  // namespace architecture
