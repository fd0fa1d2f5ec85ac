#pragma once
// RoundDTO: one run-statistics event of the round statistics logger, filled field by field by
// the SpotNames round keys and written as JSON (fields in declared order under these names). A
// fresh record has every number 0 and an empty text. Plain value type.

#include <cstdint>
#include <string>

#include "engine/core/Members.h"
#include "engine/json/JsonRecord.h"

namespace Project::Runner::ProfileModel {

struct RoundDTO {
    std::string t;
    std::int32_t l = 0;
    std::int64_t m = 0;
    std::int64_t tM = 0;
    std::int32_t gV = 0;
    std::int64_t wR = 0;
    std::int64_t adR = 0;
    std::int32_t hpCt = 0;
    std::int32_t thpCt = 0;
    std::int32_t pCt = 0;
    std::int32_t tPCt = 0;
    std::int32_t wP = 0;
    std::int32_t cP = 0;
    std::int32_t lfBp = 0;
    std::int32_t lfB = 0;
    std::int32_t lfCt = 0;
    std::int32_t dBc = 0;
    std::int64_t ch = 0;

    // Every field, for setting by key.
    static const engine::MemberTable<RoundDTO>& Members() {
        static const auto table = engine::MemberTable<RoundDTO>()
                                      .Field("t", &RoundDTO::t)
                                      .Field("l", &RoundDTO::l)
                                      .Field("m", &RoundDTO::m)
                                      .Field("tM", &RoundDTO::tM)
                                      .Field("gV", &RoundDTO::gV)
                                      .Field("wR", &RoundDTO::wR)
                                      .Field("adR", &RoundDTO::adR)
                                      .Field("hpCt", &RoundDTO::hpCt)
                                      .Field("thpCt", &RoundDTO::thpCt)
                                      .Field("pCt", &RoundDTO::pCt)
                                      .Field("tPCt", &RoundDTO::tPCt)
                                      .Field("wP", &RoundDTO::wP)
                                      .Field("cP", &RoundDTO::cP)
                                      .Field("lfBp", &RoundDTO::lfBp)
                                      .Field("lfB", &RoundDTO::lfB)
                                      .Field("lfCt", &RoundDTO::lfCt)
                                      .Field("dBc", &RoundDTO::dBc)
                                      .Field("ch", &RoundDTO::ch);
        return table;
    }

    ENGINE_JSON_DECLARE_RECORD(RoundDTO)
};

} // namespace Project::Runner::ProfileModel
