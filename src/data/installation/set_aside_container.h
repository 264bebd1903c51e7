#pragma once

#include "data/database.h"

// A shop that goes to a server leaves its container beside it, as the state of that day. It is marked so, and no
// start opens it again by mistake: a damaged switch in YolMain.ini would have the shop book there, beside the server.

/// "host:port/database", for messages and the mark.
QString serverName(const ServerLogin& login);

/// Marks the container as taken over by the server, and has `switchSettings` name the server. When the settings
/// cannot be written, the mark goes again.
void setAsideContainer(Database& container, const ServerLogin& login, const std::function<void()>& switchSettings);
/// Makes the container the shop's data again, and has `switchSettings` say so. When the settings cannot be written,
/// the mark stays.
void takeBackContainer(Database& container, const std::function<void()>& switchSettings);

/// Throws Error when the container was set aside: the settings that opened it must be damaged.
void refuseSetAside(Database& container);
/// Throws Error when a container lies in the data folder of a server shop without the mark of the move.
void refuseContainerBeside(const ServerLogin& login);
