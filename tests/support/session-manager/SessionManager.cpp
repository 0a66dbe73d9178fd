// A small X session manager for the tests: it speaks the session protocol (XSMP over ICE, through libSM
// and libICE) as a desktop's session manager does, to every program that connects through the
// SESSION_MANAGER it prints, and is driven line by line on its standard input:
//
//   save <global|local|both> <shutdown 0|1> <none|errors|any>   a save request to every client
//   die                                                          the session's end, to every client
//   cancel                                                       "shutdown cancelled", to every client
//   quit                                                         ends the manager
//
// What the clients do comes out on its standard output, one line each: "listening <id>", "registered",
// "interact-request" (always granted: "interact-granted"), "interact-done <0|1>" (1: cancel the
// shutdown), "save-done <0|1>" (1: success), "closed", and "property <name> <values>" for each property
// a client sets (its restart command among them). A client that asks to cancel the shutdown gets the
// "shutdown cancelled" every session manager then sends.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<SmsConn> g_clients;
// Every accepted connection, registered or not yet.
std::vector<IceConn> g_ice;

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void forget(SmsConn conn)
{
    for (auto it = g_clients.begin(); it != g_clients.end(); ++it)
        if (*it == conn) {
            g_clients.erase(it);
            break;
        }
}

Status registerClient(SmsConn conn, SmPointer, char* previousId)
{
    if (previousId)
        std::free(previousId);
    char* id = SmsGenerateClientID(conn);
    if (!id)
        return 0;
    SmsRegisterClientReply(conn, id);
    std::free(id);
    g_clients.push_back(conn);
    say("registered");
    // The protocol's first save of a new client: local, no interaction, nothing ends.
    SmsSaveYourself(conn, SmSaveLocal, False, SmInteractStyleNone, False);
    return 1;
}

void interactRequest(SmsConn conn, SmPointer, int)
{
    say("interact-request");
    SmsInteract(conn);
    say("interact-granted");
}

void interactDone(SmsConn, SmPointer, Bool cancelShutdown)
{
    say(std::string("interact-done ") + (cancelShutdown ? "1" : "0"));
    if (cancelShutdown)
        for (SmsConn c : g_clients)
            SmsShutdownCancelled(c);
}

void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void saveYourselfPhase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }

void saveYourselfDone(SmsConn, SmPointer, Bool success) { say(std::string("save-done ") + (success ? "1" : "0")); }

void closeConnection(SmsConn conn, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(conn);
    forget(conn);
    SmsCleanUp(conn);
    if (auto it = std::find(g_ice.begin(), g_ice.end(), ice); it != g_ice.end())
        g_ice.erase(it);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    say("closed");
}

// Each property a client sets: "property <name>" and its values, numbers for the one-byte ones.
void setProperties(SmsConn, SmPointer, int count, SmProp** props)
{
    for (int i = 0; i < count; ++i) {
        const SmProp* p = props[i];
        std::string line = std::string("property ") + p->name;
        for (int v = 0; v < p->num_vals; ++v) {
            const SmPropValue& value = p->vals[v];
            if (std::strcmp(p->type, SmCARD8) == 0 && value.length == 1)
                line += " " + std::to_string(*static_cast<const unsigned char*>(value.value));
            else
                line += " " + std::string(static_cast<const char*>(value.value), size_t(value.length));
        }
        say(line);
        SmFreeProperty(props[i]);
    }
    std::free(props);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

Status newClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
            | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
            | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
            | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

// Only programs of this user on this machine reach the socket; no cookies to set up.
Bool acceptAnyHost(char*) { return True; }

int saveType(const std::string& word)
{
    if (word == "global")
        return SmSaveGlobal;
    if (word == "local")
        return SmSaveLocal;
    return SmSaveBoth;
}

int interactStyle(const std::string& word)
{
    if (word == "any")
        return SmInteractStyleAny;
    if (word == "errors")
        return SmInteractStyleErrors;
    return SmInteractStyleNone;
}

// One command line; false ends the manager.
bool command(const std::string& line)
{
    char type[16] = {}, style[16] = {};
    int shutdown = 0;
    if (std::sscanf(line.c_str(), "save %15s %d %15s", type, &shutdown, style) == 3) {
        for (SmsConn c : g_clients)
            SmsSaveYourself(c, saveType(type), shutdown ? True : False, interactStyle(style), False);
        say("save-sent");
    } else if (line == "die") {
        for (SmsConn c : g_clients)
            SmsDie(c);
        say("die-sent");
    } else if (line == "cancel") {
        for (SmsConn c : g_clients)
            SmsShutdownCancelled(c);
        say("cancel-sent");
    } else if (line == "quit") {
        return false;
    } else {
        say("unknown " + line);
    }
    return true;
}

} // namespace

int main()
{
    char error[256] = {};
    if (!SmsInitialize("tarvik-tests", "1.0", newClient, nullptr, acceptAnyHost, sizeof error, error)) {
        std::fprintf(stderr, "session manager: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "session manager: %s\n", error);
        return 1;
    }
    std::string local;
    std::vector<IceListenObj> used;
    for (int i = 0; i < count; ++i) {
        char* id = IceGetListenConnectionString(listeners[i]);
        if (id && std::strncmp(id, "local/", 6) == 0) {
            IceSetHostBasedAuthProc(listeners[i], acceptAnyHost);
            used.push_back(listeners[i]);
            if (local.empty())
                local = id;
        }
        std::free(id);
    }
    if (used.empty()) {
        std::fprintf(stderr, "session manager: no local socket\n");
        return 1;
    }
    say("listening " + local);

    std::string pending;
    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back({STDIN_FILENO, POLLIN, 0});
        for (IceListenObj l : used)
            fds.push_back({IceGetListenConnectionNumber(l), POLLIN, 0});
        const std::vector<IceConn> connections = g_ice;
        for (IceConn c : connections)
            fds.push_back({IceConnectionNumber(c), POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0)
            continue;
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buffer[512];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                return 0;
            pending.append(buffer, std::size_t(n));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (!command(line))
                    return 0;
            }
        }
        for (std::size_t i = 0; i < used.size(); ++i)
            if (fds[1 + i].revents & POLLIN) {
                IceAcceptStatus status;
                IceConn conn = IceAcceptConnection(used[i], &status);
                if (!conn)
                    continue;
                IceConnectStatus state;
                while ((state = IceConnectionStatus(conn)) == IceConnectPending)
                    if (IceProcessMessages(conn, nullptr, nullptr) == IceProcessMessagesIOError)
                        break;
                if (state == IceConnectAccepted)
                    g_ice.push_back(conn);
                else
                    IceCloseConnection(conn);
            }
        for (std::size_t i = 0; i < connections.size(); ++i) {
            if (!(fds[1 + used.size() + i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            IceConn conn = connections[i];
            // A connection closed meanwhile (its client said goodbye) is not read again.
            if (std::find(g_ice.begin(), g_ice.end(), conn) == g_ice.end())
                continue;
            if (IceProcessMessages(conn, nullptr, nullptr) == IceProcessMessagesIOError) {
                for (SmsConn c : g_clients)
                    if (SmsGetIceConnection(c) == conn) {
                        forget(c);
                        SmsCleanUp(c);
                        break;
                    }
                g_ice.erase(std::find(g_ice.begin(), g_ice.end(), conn));
                IceSetShutdownNegotiation(conn, False);
                IceCloseConnection(conn);
                say("closed");
            }
        }
    }
}
