#pragma once

#include <vector>

namespace tabbyvale {
// Holders that let an array be stored or passed as one object.
class HelperClasses {
public:
    struct IntWrapper {
        std::vector<int> array;

        template <class Archive>
        void serialize(Archive& archive) {
            archive(array);
        }
        bool operator==(const IntWrapper&) const = default;
    };

    struct FloatWrapper {
        std::vector<float> array;

        template <class Archive>
        void serialize(Archive& archive) {
            archive(array);
        }
        bool operator==(const FloatWrapper&) const = default;
    };
};
}  // namespace tabbyvale
