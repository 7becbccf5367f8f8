// Reading a built report in tests: the table and the texts of one section.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "text/report.h"

namespace vornak::test {

// The items of the section whose subheading starts with `heading`, up to the next subheading or
// heading, as the index range [first, last); an empty range when there is no such section.
inline std::pair<int, int> SectionItems(const TReport& rep, const std::string& heading) {
    auto is_title = [&rep](int i) {
        return rep.Item(i).Kind == rkSubheading || rep.Item(i).Kind == rkHeading;
    };
    for (int i = 0; i < rep.Count(); ++i) {
        if (rep.Item(i).Kind != rkSubheading || rep.Item(i).Text.rfind(heading, 0) != 0) continue;
        int last = i + 1;
        while (last < rep.Count() && !is_title(last))
            ++last;
        return {i + 1, last};
    }
    return {0, 0};
}

// Rows of the first table of the section; none when the section has no table or is missing.
inline std::vector<std::string> SectionTable(const TReport& rep, const std::string& heading) {
    const auto [first, last] = SectionItems(rep, heading);
    for (int i = first; i < last; ++i)
        if (rep.Item(i).Kind == rkTable) return rep.Item(i).Rows;
    return {};
}

// Texts of the section's items, tables left out.
inline std::vector<std::string> SectionTexts(const TReport& rep, const std::string& heading) {
    std::vector<std::string> texts;
    const auto [first, last] = SectionItems(rep, heading);
    for (int i = first; i < last; ++i)
        if (rep.Item(i).Kind != rkTable) texts.push_back(rep.Item(i).Text);
    return texts;
}

}  // namespace vornak::test
