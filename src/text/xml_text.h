// Text for XML documents (SVG drawings, the Word report): the specials escaped and the characters
// XML 1.0 cannot hold left out, so no user text (a project name, say) can break the document.
#pragma once

#include <string>
#include <string_view>

namespace vornak {

// UTF-8 in, UTF-8 out: "&", "<", ">" and '"' as entities; C0 controls other than tab, LF and CR,
// and U+FFFE / U+FFFF dropped.
std::string XmlText(std::string_view utf8);

}  // namespace vornak
