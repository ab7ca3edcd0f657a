#include "IncludeRules.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

namespace architecture {

namespace {

std::string Trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::string inner = Trim(line);
    if (inner.empty() || inner.front() != '|') return cells;
    inner = inner.substr(1);
    if (!inner.empty() && inner.back() == '|') inner.pop_back();
    std::stringstream stream(inner);
    std::string cell;
    while (std::getline(stream, cell, '|')) cells.push_back(Trim(cell));
    return cells;
}

std::vector<std::string> Quoted(const std::string& cell) {
    std::vector<std::string> names;
    static const std::regex backticked("`([^`]*)`");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), backticked); it != std::sregex_iterator(); ++it) {
        names.push_back((*it)[1]);
    }
    return names;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool IsHeader(const std::string& path) {
    for (const char* ending : {".h", ".hpp", ".inl"}) {
        const std::string e = ending;
        if (path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

std::string Normalized(const std::filesystem::path& path) { return path.lexically_normal().generic_string(); }

std::string Joined(const std::vector<std::string>& names) {
    if (names.empty()) return "nothing";
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string Where(const Include& include) { return include.file + ":" + std::to_string(include.line); }

}  // namespace

IncludeTable ParseIncludeTable(const std::string& markdown, const std::string& section) {
    IncludeTable table;
    std::stringstream stream(markdown);
    std::string line;
    bool inSection = false;
    bool sawSection = false;
    int folderColumn = -1, targetColumn = -1, includeColumn = -1;
    bool expectHeader = true;
    int lineNumber = 0;
    while (std::getline(stream, line)) {
        ++lineNumber;
        if (StartsWith(line, "#")) {
            const auto heading = Trim(line.substr(line.find_first_not_of('#')));
            inSection = heading == section;
            sawSection = sawSection || inSection;
            expectHeader = true;
            continue;
        }
        if (!inSection) continue;
        const auto cells = Cells(line);
        if (cells.empty()) {
            expectHeader = true;
            continue;
        }
        if (expectHeader) {
            expectHeader = false;
            folderColumn = targetColumn = includeColumn = -1;
            for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
                const auto name = Lower(cells[i]);
                if (name == "folder") folderColumn = i;
                if (name == "target") targetColumn = i;
                if (name == "may include") includeColumn = i;
            }
            continue;
        }
        if (folderColumn < 0 || includeColumn < 0) continue;                        // some other table
        if (cells.front().find_first_not_of("-: ") == std::string::npos) continue;  // the rule under the header
        const std::string where = "docs line " + std::to_string(lineNumber);
        if (static_cast<int>(cells.size()) <= std::max({folderColumn, targetColumn, includeColumn})) {
            table.errors.push_back(where + ": the row has too few cells");
            continue;
        }
        FolderRule rule;
        const auto folders = Quoted(cells[folderColumn]);
        if (folders.size() != 1 || folders[0].empty() || folders[0].back() != '/') {
            table.errors.push_back(where + ": the folder cell must be one `folder/`");
            continue;
        }
        rule.folder = folders[0];
        if (targetColumn >= 0) {
            const auto targets = Quoted(cells[targetColumn]);
            if (targets.size() > 1) table.errors.push_back(where + ": more than one target");
            if (!targets.empty()) rule.target = targets[0];
        }
        for (const auto& name : Quoted(cells[includeColumn])) {
            if (name.empty() || name.back() != '/') {
                table.errors.push_back(where + ": `" + name + "` is not a folder (folders end with '/')");
                continue;
            }
            rule.mayInclude.push_back(name);
        }
        table.rows.push_back(std::move(rule));
    }
    if (!sawSection) table.errors.push_back("no section headed \"" + section + "\"");
    std::set<std::string> folders;
    for (const auto& row : table.rows) {
        if (!folders.insert(row.folder).second) table.errors.push_back("`" + row.folder + "` has two rows");
    }
    for (const auto& row : table.rows) {
        for (const auto& allowed : row.mayInclude) {
            if (!folders.count(allowed)) {
                table.errors.push_back("`" + row.folder + "` may include `" + allowed + "`, which has no row");
            }
        }
    }
    return table;
}

const FolderRule* RowOf(const IncludeTable& table, const std::string& path) {
    const FolderRule* best = nullptr;
    for (const auto& row : table.rows) {
        if (StartsWith(path, row.folder) && (!best || row.folder.size() > best->folder.size())) best = &row;
    }
    return best;
}

std::vector<Include> ReadIncludes(const std::vector<SourceFile>& files, const std::set<std::string>& existing) {
    static const std::regex quotedInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> includes;
    for (const auto& file : files) {
        std::stringstream stream(file.text);
        std::string line;
        int number = 0;
        while (std::getline(stream, line)) {
            ++number;
            std::smatch match;
            if (!std::regex_search(line, match, quotedInclude)) continue;
            Include include{file.path, number, match[1], ""};
            const std::filesystem::path written = include.written;
            std::vector<std::string> candidates = {Normalized(std::filesystem::path(file.path).parent_path() / written),
                                                   Normalized(written)};
            if (StartsWith(file.path, "tests/")) candidates.push_back(Normalized("tests" / written));
            for (const auto& candidate : candidates) {
                if (existing.count(candidate)) {
                    include.resolved = candidate;
                    break;
                }
            }
            includes.push_back(std::move(include));
        }
    }
    return includes;
}

std::vector<std::string> CheckIncludes(const IncludeTable& table, const std::vector<Include>& includes) {
    std::vector<std::string> problems;
    for (const auto& include : includes) {
        const std::string quoted = "#include \"" + include.written + "\"";
        const FolderRule* from = RowOf(table, include.file);
        if (!from) {
            problems.push_back(include.file + ": the file is in no folder of the include table");
            continue;
        }
        if (include.resolved.empty()) {
            problems.push_back(Where(include) + ": " + quoted +
                               " names no file of the repository (libraries are included with <...>)");
            continue;
        }
        const FolderRule* to = RowOf(table, include.resolved);
        if (!to) {
            problems.push_back(Where(include) + ": " + quoted + " reaches " + include.resolved +
                               ", which is in no folder of the include table");
            continue;
        }
        if (StartsWith(include.resolved, from->folder)) continue;
        const bool allowed =
            std::any_of(from->mayInclude.begin(), from->mayInclude.end(),
                        [&](const std::string& folder) { return StartsWith(include.resolved, folder); });
        if (!allowed) {
            const std::string rule = from->mayInclude.empty() ? " may include nothing outside itself"
                                                              : " may include only " + Joined(from->mayInclude);
            problems.push_back(Where(include) + ": " + quoted + " reaches " + to->folder + ", but " + from->folder +
                               rule + " (docs/ARCHITECTURE.md, \"Who may include whom\")");
        }
    }
    return problems;
}

FolderGraph BuildFolderGraph(const IncludeTable& table, const std::vector<Include>& includes) {
    FolderGraph graph;
    for (const auto& include : includes) {
        if (include.resolved.empty()) continue;
        const FolderRule* from = RowOf(table, include.file);
        const FolderRule* to = RowOf(table, include.resolved);
        if (!from || !to || from == to) continue;
        graph[from->folder].emplace(to->folder, include);
    }
    return graph;
}

std::map<std::string, std::set<std::string>> EdgesOf(const FolderGraph& graph) {
    std::map<std::string, std::set<std::string>> edges;
    for (const auto& [from, targets] : graph) {
        for (const auto& [to, include] : targets) edges[from].insert(to);
    }
    return edges;
}

std::vector<std::string> FindCycle(const std::map<std::string, std::set<std::string>>& graph) {
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        marks[node] = Mark::OnPath;
        path.push_back(node);
        if (auto it = graph.find(node); it != graph.end()) {
            for (const auto& next : it->second) {
                if (marks[next] == Mark::OnPath) {
                    cycle.assign(std::find(path.begin(), path.end(), next), path.end());
                    cycle.push_back(next);
                    return true;
                }
                if (marks[next] == Mark::Unseen && visit(next)) return true;
            }
        }
        path.pop_back();
        marks[node] = Mark::Done;
        return false;
    };
    for (const auto& [node, targets] : graph) {
        if (marks[node] == Mark::Unseen && visit(node)) return cycle;
    }
    return {};
}

std::string DescribeCycle(const std::vector<std::string>& cycle, const FolderGraph& graph) {
    std::string text;
    for (size_t i = 0; i < cycle.size(); ++i) {
        text += (i ? " -> " : "") + cycle[i];
        if (i == 0) continue;
        const auto from = graph.find(cycle[i - 1]);
        if (from == graph.end()) continue;
        const auto edge = from->second.find(cycle[i]);
        if (edge != from->second.end()) text += " (" + Where(edge->second) + ")";
    }
    return text;
}

std::map<std::string, LayerLinks> ParseLayerLinks(const std::string& text) {
    std::map<std::string, LayerLinks> links;
    std::stringstream stream(text);
    std::string target, kind, dependency;
    std::string line;
    while (std::getline(stream, line)) {
        std::stringstream words(line);
        target = kind = dependency = "";
        words >> target >> kind >> dependency;
        if (target.empty()) continue;
        LayerLinks& layer = links[target];
        if (kind == "PUBLIC") layer.publicLinks.insert(dependency);
        if (kind == "PRIVATE") layer.privateLinks.insert(dependency);
    }
    return links;
}

std::vector<std::string> CheckLinks(const IncludeTable& table, const std::vector<Include>& includes,
                                    const std::map<std::string, LayerLinks>& links) {
    std::vector<std::string> problems;
    std::map<std::string, const FolderRule*> rowOfTarget;
    for (const auto& row : table.rows) {
        if (row.target.empty()) continue;
        rowOfTarget[row.target] = &row;
        if (!links.count(row.target)) {
            problems.push_back("`" + row.folder + "` is built as `" + row.target +
                               "` in the table, but CMake declares no layer of that name");
        }
    }
    for (const auto& [target, layer] : links) {
        if (!rowOfTarget.count(target)) {
            problems.push_back("CMake builds the layer `" + target + "`, which no row of the table names");
        }
    }
    // What each layer's files include of other layers, and whether a header does.
    struct Use {
        bool fromHeader = false;
        const Include* example = nullptr;
    };
    std::map<std::string, std::map<std::string, Use>> uses;
    // The layer of a path is the row with a target and the longest folder that starts it
    // (engine/core/ has no target of its own: it is part of `engine`).
    const auto layerOf = [&](const std::string& path) -> std::string {
        const FolderRule* best = nullptr;
        for (const auto& row : table.rows) {
            if (row.target.empty() || !StartsWith(path, row.folder)) continue;
            if (!best || row.folder.size() > best->folder.size()) best = &row;
        }
        return best ? best->target : "";
    };
    for (const auto& include : includes) {
        const std::string from = layerOf(include.file);
        const std::string to = include.resolved.empty() ? "" : layerOf(include.resolved);
        if (from.empty() || to.empty() || from == to) continue;
        Use& use = uses[from][to];
        if (!use.example || (IsHeader(include.file) && !use.fromHeader)) use.example = &include;
        use.fromHeader = use.fromHeader || IsHeader(include.file);
    }
    for (const auto& [target, layer] : links) {
        if (!rowOfTarget.count(target)) continue;
        const auto& used = uses[target];
        for (const auto& [dependency, use] : used) {
            const bool isPublic = layer.publicLinks.count(dependency) > 0;
            const bool isPrivate = layer.privateLinks.count(dependency) > 0;
            if (!isPublic && !isPrivate) {
                problems.push_back("`" + target + "` includes `" + dependency + "` (" + Where(*use.example) +
                                   ") but does not link it");
            } else if (use.fromHeader && !isPublic) {
                problems.push_back("`" + target + "` links `" + dependency + "` PRIVATE, but its header " +
                                   Where(*use.example) + " includes it: make it PUBLIC");
            } else if (!use.fromHeader && isPublic) {
                problems.push_back("`" + target + "` links `" + dependency +
                                   "` PUBLIC, but only its sources include it (" + Where(*use.example) +
                                   "): make it PRIVATE");
            }
        }
        std::set<std::string> linked = layer.publicLinks;
        linked.insert(layer.privateLinks.begin(), layer.privateLinks.end());
        for (const auto& dependency : linked) {
            if (rowOfTarget.count(dependency) && !used.count(dependency)) {
                problems.push_back("`" + target + "` links the layer `" + dependency + "` but includes nothing of it");
            }
        }
    }
    return problems;
}

}  // namespace architecture
