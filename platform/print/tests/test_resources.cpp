// The printing tests' program carries no resources of its own.
#include "user/resources.h"

const user::ResourceTable& user::AppResources() {
    static const ResourceTable table{};
    return table;
}
