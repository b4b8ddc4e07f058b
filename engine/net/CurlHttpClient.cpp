/*
 * Carries out one HTTP exchange per call, blocking until it ends, and turns libcurl's result into
 * a response or a plain error text. Each call sets up its own handle, headers and body, then
 * libcurl calls back into this code to store arriving data and to ask whether to stop. The
 * response counts as reached once the server has answered, whatever its status, even if the answer
 * had to be cut off for its size.
 */
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "engine/net/UrlCodec.h"
#include "engine/store/RegularFile.h"

namespace zorvath::engine {

namespace {

// One deleter for the three libcurl types, so that every return frees them.
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The answer as it arrives, up to its limit: a byte more ends the exchange.
struct Answer {
    // Refers to the response's own body, so data lands there without a further copy.
    std::string& body;
    std::size_t limit;
    bool cutOff = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* target) {
    Answer& answer = *static_cast<Answer*>(target);
    // The body never grows past the limit, so the subtraction cannot wrap. With a limit of 10 and
    // 8 bytes held, 2 more fit and 3 are refused.
    if (size * count > answer.limit - answer.body.size()) {
        answer.cutOff = true;
        // Taking fewer bytes than offered makes libcurl end the transfer with a write error;
        // cutOff tells perform() the real cause.
        return 0;
    }
    answer.body.append(data, size * count);
    return size * count;
}

int checkCancel(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A value other than 0 makes libcurl abort, which plainError() words as an abandoned exchange.
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

std::unique_ptr<curl_mime, CurlDeleter> buildMultipart(CURL* curl, const std::vector<FormPart>& parts) {
    std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(curl));
    for (const FormPart& p : parts) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_name(part, p.name.c_str());
        if (p.filePath.empty()) {
            curl_mime_data(part, p.value.data(), p.value.size());
        } else {
            // Only the path is handed over; libcurl reads the file while sending, so it must still
            // be there then. The content type applies to file parts alone.
            curl_mime_filedata(part, p.filePath.c_str());
            if (!p.contentType.empty()) curl_mime_type(part, p.contentType.c_str());
        }
    }
    return mime;
}

std::string plainError(CURLcode code, const char* detail) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "the server's name could not be found";
        case CURLE_COULDNT_CONNECT: return "the server could not be reached";
        case CURLE_OPERATION_TIMEDOUT: return "the server did not answer in time";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR: return "the server's identity could not be verified";
        case CURLE_READ_ERROR: return "a file to send could not be read";
        case CURLE_ABORTED_BY_CALLBACK: return "the exchange was abandoned";
        // The detail buffer starts out zeroed, so an empty one means libcurl wrote nothing more
        // exact than the code's general text.
        default: return *detail ? detail : curl_easy_strerror(code);
    }
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    static std::once_flag once;
    // The global setup must happen once before any handle is made, even when several threads
    // construct clients.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse CurlHttpClient::perform(const HttpRequest& request, const std::atomic<bool>& cancel) {
    HttpResponse response;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = "the network library could not start";
        return response;
    }
    CURL* c = curl.get();
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which would not suit calls from several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBody);
    Answer answer{response.body, request.answerLimitBytes};
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
    // libcurl calls checkCancel only when progress reporting is switched on.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, checkCancel);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &cancel);

    std::unique_ptr<curl_slist, CurlDeleter> headers;
    // Appending returns the head of the list, so ownership is released for the call and taken back
    // with its result.
    for (const std::string& h : request.headers) headers.reset(curl_slist_append(headers.release(), h.c_str()));
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, CurlDeleter> mime;
    std::string formBody;
    if (!request.multipart.empty()) {
        mime = buildMultipart(c, request.multipart);
        curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    } else if (!request.form.empty()) {
        formBody = encodeForm(request.form);
        // libcurl does not copy these bytes, so formBody is declared outside the branch to outlive
        // the transfer.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, formBody.c_str());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(formBody.size()));
    }
    // Chosen after the body, because the body options make the request a POST. GET undoes that,
    // while a custom method changes only the verb and keeps the body.
    if (request.method == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else if (request.method != "POST") {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    } else if (!mime && formBody.empty()) {
        // Without any body option libcurl would send a GET; the empty field makes it a POST of
        // length zero.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, "");
    }

    const CURLcode code = curl_easy_perform(c);
    // Tested before the result code, which would show only a write error. The status is kept, but
    // the partial body is dropped so that nobody parses it.
    if (answer.cutOff) {
        response.reached = true;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
        response.error = "the server's answer was larger than " + describeBytes(request.answerLimitBytes);
        response.body.clear();
        return response;
    }
    if (code != CURLE_OK) {
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        response.error = plainError(code, detail);
        response.body.clear();
        return response;
    }
    response.reached = true;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

}  // namespace zorvath::engine
