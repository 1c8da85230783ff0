/*
 * Sends text as one CUPS print job to the default destination, either on the default connection or
 * on one opened to a given host:port. DoOpen builds a Job and stores it only once the job exists
 * and its document has started; DoWrite streams bytes into that document; DoClose takes the Job,
 * then finishes the document, or cancels the job after a failed write. Each failure raises
 * EPortError naming its step, with CUPS's last error text.
 */
#include "platform/print/CupsTextOutput.h"

#include "platform/print/EPortError.h"

#include <cups/cups.h>

#include <stdexcept>
#include <string>

// One print job: its connection (when not the default one), destination and id.
struct CupsTextOutput::Job {
    http_t* connection = nullptr;  // nullptr: CUPS_HTTP_DEFAULT
    bool ownConnection = false;
    std::string destination;
    int id = 0;
    // Set by a failed write, so that Close cancels the job instead of printing part of it.
    bool writeFailed = false;

    ~Job()
    {
        // Only a connection opened by Connect is closed; the default connection is left alone.
        if (ownConnection && connection != nullptr) httpClose(connection);
    }
};

namespace {

std::string LastError()
{
    const char* text = cupsLastErrorString();
    return text != nullptr ? text : "unknown error";
}

// The default destination's name; raises EPortError (Open) when there is none.
std::string DefaultDestination(http_t* connection, const std::string& server)
{
    cups_dest_t* dest = cupsGetNamedDest(connection, nullptr, nullptr);
    if (dest == nullptr) {
        throw EPortError(PortStep::Open, "There is no default printer" +
                                             (server.empty() ? std::string() : " at the print server " + server) +
                                             " (" + LastError() + ")");
    }
    std::string name = dest->name;
    // The name is copied before the destination is freed, because it points into that structure.
    cupsFreeDests(1, dest);
    return name;
}

// A connection of our own to `server` ("host:port").
http_t* Connect(const std::string& server)
{
    // The text is split at its last ':'; without one the whole text is the host and the port stays
    // ippPort(). Example: "print.local:631" gives host "print.local" and port 631.
    const size_t colon = server.rfind(':');
    const std::string host = server.substr(0, colon);
    int port = ippPort();
    try {
        // For a port such as "abc", std::stoi raises invalid_argument or out_of_range, and both
        // derive from logic_error.
        if (colon != std::string::npos) port = std::stoi(server.substr(colon + 1));
    } catch (const std::logic_error&) {  // a port that is not a number
        throw EPortError(PortStep::Open, "Invalid print server address " + server);
    }
    http_t* connection =
        httpConnect2(host.c_str(), port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
    if (connection == nullptr) {
        throw EPortError(PortStep::Open, "There is no default printer: the print server " + server + " cannot be reached");
    }
    return connection;
}

}  // namespace

CupsTextOutput::CupsTextOutput(std::string jobTitle, std::string server, std::string format)
    : TextOutput(std::move(jobTitle), TextEncoding::Windows1252, "\n"), server_(std::move(server)),
      format_(std::move(format))
{
}

CupsTextOutput::~CupsTextOutput()
{
    CloseQuietly();
}

const std::string& CupsTextOutput::Destination() const
{
    static const std::string none;
    return job_ != nullptr ? job_->destination : none;
}

int CupsTextOutput::JobId() const
{
    return job_ != nullptr ? job_->id : 0;
}

void CupsTextOutput::DoOpen()
{
    auto job = std::make_unique<Job>();
    if (!server_.empty()) {
        job->connection = Connect(server_);
        job->ownConnection = true;
    }
    job->destination = DefaultDestination(job->connection, server_);
    job->id = cupsCreateJob(job->connection, job->destination.c_str(), Name().c_str(), 0, nullptr);
    if (job->id == 0) {
        throw EPortError(PortStep::Open, "The printer " + job->destination + " does not take the job: " + LastError());
    }
    if (cupsStartDocument(job->connection, job->destination.c_str(), job->id, Name().c_str(), format_.c_str(), 1) !=
        HTTP_STATUS_CONTINUE) {
        const std::string cause = LastError();
        // The job already created is cancelled, so a job whose document never started is not left
        // on the server.
        cupsCancelJob2(job->connection, job->destination.c_str(), job->id, 0);
        throw EPortError(PortStep::Open, "The printer " + job->destination + " does not take the job: " + cause);
    }
    // The Job is kept only after both steps succeed; after a throw above, the unique_ptr frees it
    // and closes any connection it owned.
    job_ = std::move(job);
}

void CupsTextOutput::DoWrite(std::string_view bytes)
{
    if (cupsWriteRequestData(job_->connection, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
        job_->writeFailed = true;
        throw EPortError(PortStep::Write, "Cannot send the job to the printer " + job_->destination + ": " + LastError());
    }
}

void CupsTextOutput::DoClose()
{
    // Moving the Job out first leaves job_ empty even when a throw follows, so Destination and
    // JobId then report no job.
    const std::unique_ptr<Job> job = std::move(job_);
    if (job->writeFailed) {
        cupsFinishDocument(job->connection, job->destination.c_str());
        // Status codes above IPP_STATUS_OK_CONFLICTING are errors; the successful ones are at or
        // below it.
        if (cupsCancelJob2(job->connection, job->destination.c_str(), job->id, 0) > IPP_STATUS_OK_CONFLICTING) {
            throw EPortError(PortStep::Close, "Cannot cancel the incomplete job on " + job->destination + ": " + LastError());
        }
        return;
    }
    if (cupsFinishDocument(job->connection, job->destination.c_str()) > IPP_STATUS_OK_CONFLICTING) {
        throw EPortError(PortStep::Close, "The printer " + job->destination + " did not accept the job: " + LastError());
    }
}
