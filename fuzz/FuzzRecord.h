#pragma once
// A record with every kind the binary serializer knows (bool, int32, int64, float, double, text,
// lists, nested records and lists of records), read by the binary serializer's fuzz target and
// written by the seed writer.

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct Leaf {
    std::string name;
    std::vector<std::int32_t> values;
    template <class Visit> void VisitMembers(Visit& visit) {
        visit(name);
        visit(values);
    }
};

struct Branch {
    Leaf leaf;
    std::vector<Leaf> leaves;
    template <class Visit> void VisitMembers(Visit& visit) {
        visit(leaf);
        visit(leaves);
    }
};

struct BinaryRecord {
    bool flag = false;
    std::int32_t level = 0;
    std::int64_t money = 0;
    float speed = 0.0f;
    double ratio = 0.0;
    std::string title;
    std::vector<std::vector<std::string>> grid;
    std::vector<bool> switches;
    Branch branch;
    template <class Visit> void VisitMembers(Visit& visit) {
        visit(flag);
        visit(level);
        visit(money);
        visit(speed);
        visit(ratio);
        visit(title);
        visit(grid);
        visit(switches);
        visit(branch);
    }
};

} // namespace fuzz
