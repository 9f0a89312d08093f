// The Windows resources: the manifest as text, and, where llvm-rc compiled
// korvale.rc during the build, the compiled resources read back: the icon
// group MAINICON, the manifest and the version information.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "tests/resources/byte_reader.h"

namespace {

using namespace korvale_test;

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t count(const std::string& hay, const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
    return n;
}

// The attributes of the n-th element named `element`, as written.
std::map<std::string, std::string> attributes(const std::string& xml, const std::string& element, int n) {
    // npos stands for "nothing found yet" and makes the first search start at 0; later ones start
    // one past the previous hit. The match is on a prefix, so "assembly" would also hit
    // "assemblyIdentity"; index 0 still gives the root, whose tag comes first.
    std::size_t at = std::string::npos;
    for (int i = 0; i <= n; ++i) {
        at = xml.find("<" + element, at == std::string::npos ? 0 : at + 1);
        // With fewer than n + 1 such elements the map is empty, and a caller's at() then throws,
        // which fails the test.
        if (at == std::string::npos) return {};
    }
    const std::size_t end = xml.find('>', at);
    std::map<std::string, std::string> out;
    std::size_t p = at + 1 + element.size();
    while (true) {
        const std::size_t eq = xml.find("=\"", p);
        // An `="` beyond the closing bracket belongs to a later element.
        if (eq == std::string::npos || eq > end) break;
        // The name runs back from the equals sign to the nearest white space, line breaks
        // included, so attributes may be spread over several lines.
        std::size_t name_start = xml.find_last_of(" \t\r\n", eq) + 1;
        const std::size_t close = xml.find('"', eq + 2);
        out[xml.substr(name_start, eq - name_start)] = xml.substr(eq + 2, close - eq - 2);
        p = close + 1;
    }
    return out;
}

class Manifest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const Bytes b = read_file(resource_path("korvale.manifest"));
        xml_.assign(b.begin(), b.end());
    }
    static inline std::string xml_;
};

TEST_F(Manifest, Utf8WithStandaloneDeclarationAndAssemblyRoot) {
    // rfind with position 0 can match only at the very start, which makes it a "starts with" test.
    EXPECT_EQ(xml_.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u);
    EXPECT_EQ(xml_.rfind("\xEF\xBB\xBF", 0), std::string::npos) << "no byte-order mark before the declaration";
    const auto root = attributes(xml_, "assembly", 0);
    EXPECT_EQ(root.at("xmlns"), "urn:schemas-microsoft-com:asm.v1");
    EXPECT_EQ(root.at("manifestVersion"), "1.0");
}

TEST_F(Manifest, OwnIdentityAndTheCommonControlsDependency) {
    using Attrs = std::map<std::string, std::string>;
    EXPECT_EQ(count(xml_, "<assemblyIdentity"), 2u) << "the program's and its one dependency's";
    EXPECT_EQ(count(xml_, "<dependency>"), 1u);
    Attrs own = attributes(xml_, "assemblyIdentity", 0);
    EXPECT_EQ(own.at("type"), "win32");
    EXPECT_FALSE(own.at("name").empty());
    // The name only has to be non-empty. Once it is taken out, the rest is compared as a whole
    // map, so an extra attribute fails as surely as a missing one.
    own.erase("name");
    EXPECT_EQ(own, (Attrs{{"type", "win32"}, {"version", "1.0.0.0"}, {"processorArchitecture", "*"}}));
    EXPECT_EQ(attributes(xml_, "assemblyIdentity", 1), (Attrs{{"type", "win32"},
                                                              {"name", "Microsoft.Windows.Common-Controls"},
                                                              {"version", "6.0.0.0"},
                                                              {"publicKeyToken", "6595b64144ccf1df"},
                                                              {"language", "*"},
                                                              {"processorArchitecture", "*"}}));
    // The dependency sits inside dependency/dependentAssembly.
    const std::size_t dep = xml_.find("<dependency>");
    const std::size_t inner = xml_.find("<dependentAssembly>");
    const std::size_t second = xml_.find("<assemblyIdentity", xml_.find("<assemblyIdentity") + 1);
    EXPECT_LT(dep, inner);
    EXPECT_LT(inner, second);
}

TEST_F(Manifest, DeclaresNothingElse) {
    const char* absent[] = {"trustInfo",       "requestedExecutionLevel",
                            "compatibility",   "supportedOS",
                            "windowsSettings", "dpiAware",
                            "application",     "<file",
                            "<description"};
    for (const char* word : absent) EXPECT_EQ(xml_.find(word), std::string::npos) << word;
}

// ---------------------------------------------------------------------------
// The compiled resource file (.res): a sequence of entries, each a header
// with type, name and language, then the data, both aligned to 4 bytes.

using ResId = std::variant<std::uint16_t, std::string>;

// The id variants compare by alternative first: the number 1 never equals the string "1". The data
// is a copy, independent of the file's bytes.
struct Resource {
    ResId type;
    ResId name;
    std::uint16_t language;
    Bytes data;
};

// `chars` counts UTF-16 units, not bytes. Units from 0x80 up become '?', so the result is plain
// ASCII and one char per unit.
std::string utf16_text(const Bytes& b, std::size_t at, std::size_t chars) {
    std::string out;
    for (std::size_t i = 0; i < chars; ++i) {
        const std::uint16_t c = le16(b, at + 2 * i);
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

// An id is either 0xFFFF followed by a 16-bit number, 4 bytes in all, or UTF-16 text ending in a
// zero unit: "MAINICON" takes 8 * 2 + 2 = 18 bytes. `p` is left just behind the id, so type and
// name can be read one after the other.
ResId read_id(const Bytes& b, std::size_t& p) {
    if (le16(b, p) == 0xFFFF) {
        const std::uint16_t id = le16(b, p + 2);
        p += 4;
        return id;
    }
    std::string name;
    for (std::uint16_t c; (c = le16(b, p)) != 0; p += 2) name += static_cast<char>(c);
    p += 2;
    return name;
}

// Rounds up to a multiple of 4: 30 becomes 32, and 32 stays 32.
std::size_t align4(std::size_t p) { return (p + 3) & ~std::size_t{3}; }

std::vector<Resource> read_res(const Bytes& b) {
    std::vector<Resource> out;
    for (std::size_t p = 0; p < b.size();) {
        const std::uint32_t data_size = le32(b, p);
        const std::uint32_t header_size = le32(b, p + 4);
        std::size_t q = p + 8;
        Resource r;
        r.type = read_id(b, q);
        r.name = read_id(b, q);
        // A text name can end off the boundary. With a numeric type and the name MAINICON, q goes
        // from 8 to 12 to 30 within the entry and is moved to 32. The language then follows 4
        // bytes of data version and 2 of memory flags.
        q = align4(q);
        r.language = le16(b, q + 6);
        // This comes before the copy because forming iterators past the vector's end is undefined.
        need(b, p + header_size, data_size);
        r.data.assign(b.begin() + static_cast<std::ptrdiff_t>(p + header_size),
                      b.begin() + static_cast<std::ptrdiff_t>(p + header_size + data_size));
        if (data_size != 0) out.push_back(std::move(r));  // the leading empty entry marks a .res file
        // Neither size includes the padding after the data: a 32-byte header with 5 bytes of data
        // puts the next entry 40 bytes on.
        p = align4(p + header_size + data_size);
    }
    return out;
}

constexpr std::uint16_t kRtIcon = 3, kRtGroupIcon = 14, kRtVersion = 16, kRtManifest = 24;
constexpr std::uint16_t kRussian = 0x0419;

// A node of the version information tree: length, value length, type, key,
// value, children.
struct VersionNode {
    std::string key;
    Bytes value;
    std::string text;
    std::vector<VersionNode> children;

    // Throws for a missing key, so lookups can be chained without null checks. The reference
    // points into this node and lasts only as long as the tree does.
    const VersionNode& child(const std::string& k) const {
        for (const auto& c : children)
            if (c.key == k) return c;
        throw std::runtime_error("no version block " + k + " in " + key);
    }
};

// Reads the node at `p` and, by recursion, everything below it. Offsets are aligned from the start
// of `b`, so the root has to begin at a multiple of 4. For the key VS_VERSION_INFO, the key and
// its terminator end at 38, the 52-byte value starts at 40 and the first child at 92.
VersionNode read_version_node(const Bytes& b, std::size_t p) {
    const std::size_t length = le16(b, p);
    const std::size_t value_length = le16(b, p + 2);
    const bool is_text = le16(b, p + 4) == 1;
    const std::size_t end = p + length;
    VersionNode node;
    std::size_t q = p + 6;
    for (std::uint16_t c; (c = le16(b, q)) != 0; q += 2) node.key += static_cast<char>(c);
    q = align4(q + 2);
    const std::size_t value_bytes = is_text ? value_length * 2 : value_length;
    need(b, q, value_bytes);
    node.value.assign(b.begin() + static_cast<std::ptrdiff_t>(q),
                      b.begin() + static_cast<std::ptrdiff_t>(q + value_bytes));
    if (is_text) {
        // The length may count the terminating zero, so trailing zeros are stripped and the text
        // compares equal to a plain literal.
        node.text = utf16_text(b, q, value_length);
        while (!node.text.empty() && node.text.back() == '\0') node.text.pop_back();
    }
    // A child's length leaves out the padding behind it, hence the alignment at each step.
    for (q = align4(q + value_bytes); q < end; q = align4(q + le16(b, q))) {
        node.children.push_back(read_version_node(b, q));
        // A zero length would keep q in place and the loop would never end.
        if (le16(b, q) == 0) break;
    }
    return node;
}

// Reads the compiled file afresh before each test. Without the macro, the skip in SetUp keeps the
// test bodies from running on an empty list.
class CompiledResources : public testing::Test {
protected:
    void SetUp() override {
#ifdef KORVALE_RES_FILE
        resources_ = read_res(read_file(KORVALE_RES_FILE));
#else
        GTEST_SKIP() << "llvm-rc was not found when the build was configured";
#endif
    }
    // The pointers refer into resources_ and stay valid because nothing changes that vector after
    // SetUp.
    std::vector<const Resource*> of_type(std::uint16_t type) const {
        std::vector<const Resource*> out;
        for (const auto& r : resources_)
            if (r.type == ResId{type}) out.push_back(&r);
        return out;
    }
    std::vector<Resource> resources_;
};

TEST_F(CompiledResources, IconGroupMainiconHoldsTheSixImagesOfTheIconFile) {
    const auto groups = of_type(kRtGroupIcon);
    ASSERT_EQ(groups.size(), 1u) << "the program's only icon group";
    const Resource& group = *groups[0];
    EXPECT_EQ(group.name, ResId{std::string("MAINICON")});
    EXPECT_EQ(group.language, kRussian);
    const Bytes ico = read_file(resource_path("korvale.ico"));
    const Bytes& g = group.data;
    // The image count follows two 16-bit words; it must hold before the loop reads six entries.
    ASSERT_EQ(le16(g, 4), 6);
    const auto icons = of_type(kRtIcon);
    ASSERT_EQ(icons.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("group entry " + std::to_string(i));
        const std::size_t e = 6 + 14 * static_cast<std::size_t>(i);  // 14-byte entries end in the icon's id
        // The .ico file's entries are 16 bytes because they end in a 4-byte file offset where the
        // group has a 2-byte id. The first 12 bytes are laid out alike: for image 2 they start at
        // 34 in the group and 38 in the file.
        const std::size_t file_entry = 6 + 16 * static_cast<std::size_t>(i);
        EXPECT_EQ(text(g, e, 12), text(ico, file_entry, 12)) << "size, colours, planes, bits, bytes";
        const std::uint16_t id = le16(g, e + 12);
        const Resource* image = nullptr;
        for (const Resource* r : icons)
            if (r->name == ResId{id}) image = r;
        ASSERT_NE(image, nullptr) << "icon " << id;
        EXPECT_EQ(image->language, kRussian);
        const std::size_t offset = le32(ico, file_entry + 12);
        const std::size_t bytes = le32(ico, file_entry + 8);
        EXPECT_EQ(image->data, Bytes(ico.begin() + static_cast<std::ptrdiff_t>(offset),
                                     ico.begin() + static_cast<std::ptrdiff_t>(offset + bytes)));
    }
}

// Windows looks for a program's own manifest under id 1. The data has to equal the source file
// byte for byte.
TEST_F(CompiledResources, ManifestIsResourceOneLanguageNeutral) {
    const auto manifests = of_type(kRtManifest);
    ASSERT_EQ(manifests.size(), 1u);
    EXPECT_EQ(manifests[0]->name, ResId{std::uint16_t{1}});
    EXPECT_EQ(manifests[0]->language, 0);
    EXPECT_EQ(manifests[0]->data, read_file(resource_path("korvale.manifest")));
}

TEST_F(CompiledResources, VersionInformation) {
    const auto versions = of_type(kRtVersion);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0]->name, ResId{std::uint16_t{1}});
    EXPECT_EQ(versions[0]->language, kRussian);
    const VersionNode root = read_version_node(versions[0]->data, 0);
    EXPECT_EQ(root.key, "VS_VERSION_INFO");
    // The fixed block is thirteen 32-bit fields; the last one read below starts at 48 and ends
    // exactly at 52.
    ASSERT_EQ(root.value.size(), 52u);

    struct Fixed {
        const char* name;
        std::size_t offset;
        std::uint32_t expected;
    };
    // Each version half packs two 16-bit numbers, the first in the upper word: 0x00040000 is 4.0,
    // so high and low together give 0.0.4.0.
    const Fixed fixed[] = {
        {"signature", 0, 0xFEEF04BD},
        {"file version, high (0.0)", 8, 0x00000000},
        {"file version, low (4.0)", 12, 0x00040000},
        {"product version, high (0.0)", 16, 0x00000000},
        {"product version, low (4.0)", 20, 0x00040000},
        {"flags mask", 24, 0x3F},
        {"flags", 28, 0},
        {"operating system", 32, 0x4},
        {"file type: application", 36, 1},
        {"file subtype", 40, 0},
        {"file date, high", 44, 0},
        {"file date, low", 48, 0},
    };
    for (const auto& f : fixed) EXPECT_EQ(le32(root.value, f.offset), f.expected) << f.name;

    // The key is language and code page in hexadecimal: 0419 is Russian and 04E3 is 1251, the same
    // pair that Translation holds as two binary words.
    const VersionNode& table = root.child("StringFileInfo").child("041904E3");
    std::map<std::string, std::string> strings;
    for (const auto& s : table.children) strings[s.key] = s.text;
    EXPECT_EQ(strings, (std::map<std::string, std::string>{
                           {"CompanyName", "Velbrook"},
                           {"FileDescription", "Korvale"},
                           {"FileVersion", "0.0.4.0"},
                           {"InternalName", ""},
                           {"LegalCopyright", "Velbrook"},
                           {"LegalTrademarks", ""},
                           {"OriginalFilename", ""},
                           {"ProductName", ""},
                           {"ProductVersion", "1.0.0.0"},
                           {"Comments", ""},
                       }));

    const VersionNode& translation = root.child("VarFileInfo").child("Translation");
    ASSERT_EQ(translation.value.size(), 4u);
    EXPECT_EQ(le16(translation.value, 0), kRussian) << "language";
    EXPECT_EQ(le16(translation.value, 2), 1251) << "code page";
}

}  // namespace
