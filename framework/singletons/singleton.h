#pragma once
// A plain object made with T's default constructor on first use and kept for the process.
#include <memory>

namespace Zintra::Framework {

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!s_Instance) s_Instance = std::make_unique<T>();
        return *s_Instance;
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> s_Instance;
};

}  // namespace Zintra::Framework
