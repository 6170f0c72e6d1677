#pragma once
// Holds a subscriber list for the whole life of the process: its destructor never runs, so a
// post made while other statics are destroyed at exit still finds the list.
#include <new>

namespace Zintra::Framework::Detail {

template <class List>
union Lasting {
    constexpr Lasting() : list() {}
    ~Lasting() {}
    List list;
};

}  // namespace Zintra::Framework::Detail
