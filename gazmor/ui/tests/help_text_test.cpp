// The program's help file: it parses, and it has the topics the program asks
// for by keyword and context number.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "user/help_document.h"
#include "user/resources.h"

namespace {

using namespace user::help;

TEST(HelpText, ParsesWithEveryTopicTheProgramAsksFor) {
    const char* source = std::getenv("GAZMOR_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/gazmor/resources/gazmor.hlp");
    ASSERT_TRUE(in) << "gazmor.hlp missing";
    std::stringstream text;
    text << in.rdbuf();
    auto result = parseDocument(text.str());
    if (const auto* error = std::get_if<ParseError>(&result))
        FAIL() << "line " << error->line << ": " << error->message;
    const Document& doc = std::get<Document>(result);
    ASSERT_NE(doc.byKeyword("keys"), nullptr);
    EXPECT_EQ(doc.byKeyword("keys")->title, "Keyboard");
    ASSERT_NE(doc.byContext(701), nullptr);
    EXPECT_EQ(doc.byContext(701)->title, "Set Draw dialog");
    ASSERT_NE(doc.byContext(703), nullptr);
    EXPECT_EQ(doc.byContext(703)->title, "Options dialog");
    // F1 in each dialog: a topic for every context the program names, and a
    // template for every dialog it names.
    for (const user::DialogHelpResource& help : user::AppResources().dialogHelp) {
        EXPECT_STREQ(help.helpFile, "gazmor.hlp") << help.name;
        EXPECT_NE(doc.byContext(help.context), nullptr) << help.name << " " << help.context;
        const bool built = std::string(help.name) == "PrinterSetup";  // by each printer driver
        bool found = built;
        for (const user::DialogResource& d : user::AppResources().dialogs)
            found = found || std::string(d.name) == help.name;
        EXPECT_TRUE(found) << help.name << " names no dialog";
    }
    // Every topic can be reached from the contents through links.
    std::set<std::string> reached{doc.contents().id};
    std::vector<const Topic*> todo{&doc.contents()};
    while (!todo.empty()) {
        const Topic* t = todo.back();
        todo.pop_back();
        for (const Block& b : t->blocks)
            for (const Span& s : b.spans)
                if (s.kind == SpanKind::Link && reached.insert(s.target).second)
                    todo.push_back(doc.byId(s.target));
    }
    for (const Topic& t : doc.topics())
        EXPECT_TRUE(reached.contains(t.id)) << t.id << " cannot be reached";
}

}  // namespace
