#pragma once
// The four addresses of the About page and the logo, each with the caption of
// the label that names it. The author Quennel and the publisher Velbrook are
// made up for this program: the e-mail address and the publisher's site are on
// reserved example domains, and the two profile names on the social networks
// were made for it and belong to no one.

namespace links {

struct Link {
    // What the label shows: the address without its scheme.
    const char* caption;
    // What a click opens.
    const char* address;
};

inline constexpr Link kFacebook{"www.facebook.com/korvale.quennel", "https://www.facebook.com/korvale.quennel"};
inline constexpr Link kVkontakte{"vk.com/korvale_quennel", "https://vk.com/korvale_quennel"};
inline constexpr Link kMail{"quennel@example.com", "mailto:quennel@example.com"};
// The publisher's home page, behind the logo, which has no caption.
inline constexpr const char* kPublisherSite = "http://velbrook.example.com/";

}  // namespace links
