#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "IncludeRules.h"

using namespace architecture;

namespace {

const std::filesystem::path kRoot = POPLINE_SOURCE_DIR;
constexpr const char* kSection = "Who may include whom";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool IsSource(const std::filesystem::path& path) {
    const auto extension = path.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".inl" || extension == ".cpp" || extension == ".cc";
}

// A build folder or a hidden one is not the project's source.
bool IsSkipped(const std::filesystem::path& folder) {
    const auto name = folder.filename().string();
    return name.starts_with(".") || std::filesystem::exists(folder / "CMakeCache.txt");
}

std::string Relative(const std::filesystem::path& path) {
    return std::filesystem::relative(path, kRoot).generic_string();
}

// Every C++ source of the repository, outside build folders.
struct Repository {
    IncludeTable table;
    std::vector<SourceFile> files;
    std::vector<Include> includes;
    std::set<std::string> topFoldersWithSources;

    Repository() {
        table = ParseIncludeTable(ReadText(kRoot / "docs" / "ARCHITECTURE.md"), kSection);
        std::set<std::string> existing;
        for (const auto& top : std::filesystem::directory_iterator(kRoot)) {
            if (!top.is_directory() || IsSkipped(top.path())) continue;
            auto it = std::filesystem::recursive_directory_iterator(top.path());
            for (; it != std::filesystem::recursive_directory_iterator(); ++it) {
                if (it->is_directory() && IsSkipped(it->path())) {
                    it.disable_recursion_pending();
                    continue;
                }
                if (!it->is_regular_file()) continue;
                const auto path = Relative(it->path());
                existing.insert(path);
                if (!IsSource(it->path())) continue;
                files.push_back({path, ReadText(it->path())});
                topFoldersWithSources.insert(top.path().filename().string() + "/");
            }
        }
        includes = ReadIncludes(files, existing);
    }
};

const Repository& Repo() {
    static const Repository repository;
    return repository;
}

std::string Lines(const std::vector<std::string>& messages) {
    std::string text;
    for (const auto& message : messages) text += "  " + message + "\n";
    return text;
}

}  // namespace

// ---- The repository ---------------------------------------------------------------------------

TEST(IncludeLayers, TheTableReadsAndCoversEveryFolderWithSources) {
    const auto& repo = Repo();
    EXPECT_TRUE(repo.table.errors.empty()) << Lines(repo.table.errors);
    ASSERT_FALSE(repo.table.rows.empty()) << "docs/ARCHITECTURE.md has no rows under \"" << kSection << "\"";
    for (const auto& row : repo.table.rows) {
        EXPECT_TRUE(std::filesystem::is_directory(kRoot / row.folder))
            << "the include table names `" << row.folder << "`, which is not a folder";
    }
    // A new top-level folder of code, or a new engine folder, needs its own row.
    for (const auto& top : repo.topFoldersWithSources) {
        EXPECT_TRUE(std::any_of(repo.table.rows.begin(), repo.table.rows.end(),
                                [&](const FolderRule& row) { return row.folder.starts_with(top); }))
            << top << " holds sources but has no row in the include table";
    }
    for (const auto& folder : std::filesystem::directory_iterator(kRoot / "engine")) {
        if (!folder.is_directory()) continue;
        const std::string name = "engine/" + folder.path().filename().string() + "/";
        const FolderRule* row = RowOf(repo.table, name);
        EXPECT_TRUE(row && row->folder == name) << name << " has no row of its own in the include table";
    }
    std::map<std::string, std::set<std::string>> declared;
    for (const auto& row : repo.table.rows) declared[row.folder].insert(row.mayInclude.begin(), row.mayInclude.end());
    const auto cycle = FindCycle(declared);
    EXPECT_TRUE(cycle.empty()) << "the include table lets folders include each other: "
                               << DescribeCycle(cycle, FolderGraph{});
}

TEST(IncludeLayers, EveryIncludeFollowsTheTable) {
    const auto& repo = Repo();
    ASSERT_FALSE(repo.includes.empty());
    const auto problems = CheckIncludes(repo.table, repo.includes);
    EXPECT_TRUE(problems.empty()) << problems.size() << " include(s) against the table:\n" << Lines(problems);
}

TEST(IncludeLayers, NoTwoFoldersIncludeEachOther) {
    const auto& repo = Repo();
    const FolderGraph graph = BuildFolderGraph(repo.table, repo.includes);
    const auto cycle = FindCycle(EdgesOf(graph));
    EXPECT_TRUE(cycle.empty()) << "folders include each other: " << DescribeCycle(cycle, graph);
}

TEST(IncludeLayers, EachLayerLinksWhatItIncludesPublicOnlyFromItsHeaders) {
    const auto& repo = Repo();
    const std::string text = ReadText(POPLINE_LAYER_LINKS);
    ASSERT_FALSE(text.empty()) << "CMake wrote no layer links to " << POPLINE_LAYER_LINKS;
    const auto problems = CheckLinks(repo.table, repo.includes, ParseLayerLinks(text));
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// ---- The checks themselves, on small made-up trees -------------------------------------------

namespace {

const char* const kFixtureDoc = R"(# Fixture
## Folders
| folder | may include |
|---|---|
| `ignored/` | `top/` |

## Who may include whom

| folder | target | may include |
|---|---|---|
| `top/` | `top` | `low/` |
| `low/` | `low` | — |
| `tests/top/` | — | `tests/support/`, `top/`, `low/` |
| `tests/support/` | — | `low/` |

| folder | may include |
|---|---|
| `low/a/` | `low/b/` |
| `low/b/` | — |
)";

struct Tree {
    IncludeTable table = ParseIncludeTable(kFixtureDoc, kSection);
    std::vector<SourceFile> files;

    std::vector<Include> Includes() const {
        std::set<std::string> existing;
        for (const auto& file : files) existing.insert(file.path);
        return ReadIncludes(files, existing);
    }
};

}  // namespace

TEST(IncludeRulesFixture, ReadsOnlyTheTablesOfItsSection) {
    const Tree tree;
    EXPECT_TRUE(tree.table.errors.empty()) << Lines(tree.table.errors);
    std::vector<std::string> folders;
    for (const auto& row : tree.table.rows) folders.push_back(row.folder);
    EXPECT_EQ(folders, (std::vector<std::string>{"top/", "low/", "tests/top/", "tests/support/", "low/a/", "low/b/"}));
    EXPECT_EQ(RowOf(tree.table, "top/Top.h")->target, "top");
    EXPECT_EQ(RowOf(tree.table, "low/a/A.h")->folder, "low/a/");
    EXPECT_EQ(RowOf(tree.table, "tests/top/deep/T.cpp")->mayInclude,
              (std::vector<std::string>{"tests/support/", "top/", "low/"}));
}

TEST(IncludeRulesFixture, ATableWithAnUnknownFolderOrAPlainNameIsReported) {
    const auto table = ParseIncludeTable(
        "## Who may include whom\n| folder | may include |\n|---|---|\n"
        "| `a/` | `b/`, `c` |\n",
        kSection);
    ASSERT_EQ(table.errors.size(), 2u) << Lines(table.errors);
    EXPECT_NE(table.errors[0].find("`c` is not a folder"), std::string::npos) << table.errors[0];
    EXPECT_NE(table.errors[1].find("`a/` may include `b/`, which has no row"), std::string::npos) << table.errors[1];
}

TEST(IncludeRulesFixture, IncludesAreJudgedByTheFolderOfTheFileTheyReach) {
    struct Case {
        const char* name;
        std::string from;
        std::string line;
        std::string expected;  // a part of the one message; empty for none
    };
    const std::vector<Case> cases = {
        {"a layer uses the one under it", "top/Top.cpp", "#include \"low/b/B.h\"", ""},
        {"a layer uses the one above it", "low/b/B.cpp", "#include \"top/Top.h\"",
         "low/b/B.cpp:2: #include \"top/Top.h\" reaches top/, but low/b/ may include nothing outside itself"},
        {"an engine folder uses one it may", "low/a/A.cpp", "#include \"low/b/B.h\"", ""},
        {"an engine folder uses one it may not", "low/b/B.cpp", "  #  include \"low/a/A.h\"",
         "reaches low/a/, but low/b/ may include nothing outside itself"},
        {"a path next to the file", "low/a/A.cpp", "#include \"A.h\"", ""},
        {"a relative path up and over", "low/a/A.cpp", "#include \"../../top/Top.h\"",
         "reaches top/, but low/a/ may include only low/b/"},
        {"tests find their support from tests/", "tests/top/deep/T.cpp", "#include \"support/S.h\"", ""},
        {"tests include what they test", "tests/top/deep/T.cpp", "#include \"top/Top.h\"", ""},
        {"support may not include what is tested", "tests/support/S.h", "#include \"top/Top.h\"",
         "but tests/support/ may include only low/"},
        {"a quoted include of no file", "top/Top.cpp", "#include \"SDL.h\"", "names no file of the repository"},
        {"a file outside every folder", "elsewhere/E.cpp", "#include \"low/b/B.h\"",
         "elsewhere/E.cpp: the file is in no folder"},
        {"a commented-out line is not an include", "low/b/B.cpp", "// #include \"top/Top.h\"", ""},
    };
    for (const auto& c : cases) {
        Tree tree;
        tree.files = {{"top/Top.h", ""}, {"low/a/A.h", ""}, {"low/b/B.h", ""}, {"tests/support/S.h", ""}};
        tree.files.push_back({c.from, "// first line\n" + c.line + "\n"});
        const auto problems = CheckIncludes(tree.table, tree.Includes());
        if (c.expected.empty()) {
            EXPECT_TRUE(problems.empty()) << c.name << ":\n" << Lines(problems);
        } else {
            ASSERT_EQ(problems.size(), 1u) << c.name << ":\n" << Lines(problems);
            EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.name << ": " << problems[0];
        }
    }
}

TEST(IncludeRulesFixture, FoldersThatIncludeEachOtherAreNamedWithTheIncludes) {
    Tree tree;
    tree.files = {{"low/a/A.h", "#include \"low/b/B.h\"\n"},
                  {"low/b/B.h", "#pragma once\n#include \"low/a/A.h\"\n"},
                  {"top/Top.h", "#include \"low/a/A.h\"\n"}};
    const FolderGraph graph = BuildFolderGraph(tree.table, tree.Includes());
    const auto cycle = FindCycle(EdgesOf(graph));
    ASSERT_EQ(cycle, (std::vector<std::string>{"low/a/", "low/b/", "low/a/"}));
    EXPECT_EQ(DescribeCycle(cycle, graph), "low/a/ -> low/b/ (low/a/A.h:1) -> low/a/ (low/b/B.h:2)");

    tree.files[1].text = "#pragma once\n";
    EXPECT_TRUE(FindCycle(EdgesOf(BuildFolderGraph(tree.table, tree.Includes()))).empty());
}

TEST(IncludeRulesFixture, LinksMustMatchWhatTheLayerIncludesAndWhere) {
    struct Case {
        const char* name;
        std::string topHeader;  // what top/Top.h includes
        std::string topSource;  // what top/Top.cpp includes
        std::string links;
        std::string expected;  // a part of the one message; empty for none
    };
    const std::vector<Case> cases = {
        {"a header exposes the layer, linked PUBLIC", "#include \"low/b/B.h\"", "", "top PUBLIC low\nlow LAYER\n", ""},
        {"only sources use it, linked PRIVATE", "", "#include \"low/b/B.h\"", "top PRIVATE low\nlow LAYER\n", ""},
        {"a header exposes it, linked PRIVATE", "#include \"low/b/B.h\"", "", "top PRIVATE low\nlow LAYER\n",
         "`top` links `low` PRIVATE, but its header top/Top.h:1 includes it"},
        {"only sources use it, linked PUBLIC", "", "#include \"low/b/B.h\"", "top PUBLIC low\nlow LAYER\n",
         "`top` links `low` PUBLIC, but only its sources include it (top/Top.cpp:1)"},
        {"used and not linked", "", "#include \"low/b/B.h\"", "top LAYER\nlow LAYER\n",
         "`top` includes `low` (top/Top.cpp:1) but does not link it"},
        {"linked and not used", "", "", "top PUBLIC low\nlow LAYER\n",
         "`top` links the layer `low` but includes nothing"},
        {"a layer CMake does not build", "", "", "top LAYER\n", "`low/` is built as `low` in the table"},
        {"a layer the table does not name", "", "", "top LAYER\nlow LAYER\nextra LAYER\n",
         "CMake builds the layer `extra`"},
        {"libraries outside the table are not judged", "", "", "top PUBLIC glm::glm\nlow PRIVATE Threads::Threads\n",
         ""},
    };
    for (const auto& c : cases) {
        Tree tree;
        tree.files = {{"top/Top.h", c.topHeader + "\n"}, {"top/Top.cpp", c.topSource + "\n"}, {"low/b/B.h", ""}};
        const auto problems = CheckLinks(tree.table, tree.Includes(), ParseLayerLinks(c.links));
        if (c.expected.empty()) {
            EXPECT_TRUE(problems.empty()) << c.name << ":\n" << Lines(problems);
        } else {
            ASSERT_EQ(problems.size(), 1u) << c.name << ":\n" << Lines(problems);
            EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.name << ": " << problems[0];
        }
    }
}
