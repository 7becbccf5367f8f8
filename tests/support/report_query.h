// Reading a built report in tests: the table and the texts of one section.
#pragma once

#include <string>
#include <vector>

#include "text/report.h"

namespace vornak::test {

// Rows of the first table of the section whose subheading starts with `heading`; none when the
// section has no table or is missing.
inline std::vector<std::string> SectionTable(const TReport& rep, const std::string& heading) {
    bool inside = false;
    for (int i = 0; i < rep.Count(); ++i) {
        const TRepItem& it = rep.Item(i);
        if (it.Kind == rkSubheading || it.Kind == rkHeading) {
            if (inside) break;
            inside = it.Kind == rkSubheading && it.Text.rfind(heading, 0) == 0;
        }
        if (inside && it.Kind == rkTable) return it.Rows;
    }
    return {};
}

// Texts of the items from the subheading `heading` up to the next subheading or heading, tables
// left out.
inline std::vector<std::string> SectionTexts(const TReport& rep, const std::string& heading) {
    std::vector<std::string> texts;
    bool inside = false;
    for (int i = 0; i < rep.Count(); ++i) {
        const TRepItem& it = rep.Item(i);
        if (it.Kind == rkSubheading || it.Kind == rkHeading) {
            if (inside) break;
            inside = it.Kind == rkSubheading && it.Text.rfind(heading, 0) == 0;
            continue;
        }
        if (inside && it.Kind != rkTable) texts.push_back(it.Text);
    }
    return texts;
}

}  // namespace vornak::test
