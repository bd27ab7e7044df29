#pragma once
// TV_CLASS(Name, Base) at the top of a class body declares its reflection table; the table is
// filled in the class's .cpp with TV_DEFINE_CLASS (platform/core/Reflection.h), and the
// class is registered by its library's class list:
//
//     class CatBowl : public tv::Behaviour {
//         TV_CLASS(CatBowl, tv::Behaviour)
//     public:
//         float fill = 1.0f;
//         void Refill();
//     };
//
//     TV_DEFINE_CLASS(CatBowl) {
//         c.Field("fill", &CatBowl::fill);
//         c.Method("Refill", &CatBowl::Refill);
//     }

namespace tv {
class ClassInfo;
}

#define TV_CLASS(ClassName, BaseName)                  \
public:                                                \
    using Super = BaseName;                            \
    static const ::tv::ClassInfo& StaticClass();       \
    const ::tv::ClassInfo& GetClass() const override { \
        return StaticClass();                          \
    }                                                  \
                                                       \
private:
