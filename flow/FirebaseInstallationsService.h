#pragma once
// FirebaseInstallationsService: the hosted installations wrapper. It is told the outcome of the
// hosted services' dependency check like the others and needs nothing from it. A service
// singleton under the boot object; main thread only.

#include "core/singletons/MonoSingleton.h"
#include "engine/object/Component.h"
#include "net/HostedServiceTypes.h"

namespace flow {

class FirebaseInstallationsService final
    : public engine::ComponentOf<FirebaseInstallationsService, Services::MonoSingleton<FirebaseInstallationsService>>,
      public net::IFirebaseDependent {
public:
    FirebaseInstallationsService() = default;
    FirebaseInstallationsService(const FirebaseInstallationsService&) = default;
    void CheckAndFixDependencies(bool) override {}
};

} // namespace flow
