#pragma once
// The web addresses the game opens: the maker's site and its two social pages. Only https
// addresses of our own, compiled in; nothing from outside is ever put into one.
namespace Trelvik::Plus {

struct Links {
    static constexpr const char* Website = "https://www.trelvik.com/";
    static constexpr const char* FacebookPage = "https://www.facebook.com/trelvikgames";
    static constexpr const char* TwitterPage = "https://twitter.com/trelvikgames";
};

}  // namespace Trelvik::Plus
