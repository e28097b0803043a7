#pragma once
// Sends the game's analytics events: one name, one parameter of the same name, value 1.0.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SessionValue.h"

class DataManager : public Platform::ComponentOf<DataManager> {
public:
    static inline Platform::SessionValue<DataManager*> instance;

    void OnCreate() override;
    // Never fails towards the caller: a failure is logged and play goes on.
    void DataUpload(const std::string& eventName);
};
