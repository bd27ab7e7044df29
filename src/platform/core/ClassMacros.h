#pragma once
// TV_CLASS(Name, Base) at the top of a class body declares its reflection table; the table is
// filled in the class's .cpp with TV_REGISTER_CLASS (platform/core/Reflection.h):
//
//     class CatBowl : public tv::Behaviour {
//         TV_CLASS(CatBowl, tv::Behaviour)
//     public:
//         float fill = 1.0f;
//         void Refill();
//     };
//
//     TV_REGISTER_CLASS(CatBowl) {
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
