/*
 * Generates RoundDTO's JSON code; a field missing from this list is not written.
 */
#include "data/profile/RoundDTO.h"

#include "engine/json/JsonUtility.h"

namespace Project::Runner::ProfileModel {

ENGINE_JSON_DEFINE_RECORD(RoundDTO, t, l, m, tM, gV, wR, adR, hpCt, thpCt, pCt, tPCt, wP, cP, lfBp, lfB, lfCt,
                          dBc, ch)

} // namespace Project::Runner::ProfileModel
