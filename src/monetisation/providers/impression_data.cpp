/*
 * Fills and reads the record of one mediation ad, and writes it as JSON text by hand. AdLoaded
 * stores the information with a fresh id and ends the load timing, and AdPaid later swaps in newer
 * information; the revenue and JSON getters read whatever was stored last. The JSON feeds the
 * competitor data, which is built on first request unless some was attached before.
 */
#include "monetisation/providers/impression_data.h"

#include "engine/math/random.h"

#include <fmt/format.h>

namespace ZRAds::Ads {

namespace {

// A version-4 identifier in its usual text form, from the shared generator.
std::string NewGuid()
{
    std::string text;
    for (int i = 0; i < 16; ++i) {
        int byte = Engine::Random::Range(0, 256);
        // The high half of byte 6 holds the version and the top two bits of byte 8 the variant:
        // 0xc7 becomes 0x47, and 0xff becomes 0xbf.
        if (i == 6) {
            byte = (byte & 0x0F) | 0x40;
        } else if (i == 8) {
            byte = (byte & 0x3F) | 0x80;
        }
        text += fmt::format("{:02x}", byte);
        // Dashes after these bytes give the 8-4-4-4-12 grouping.
        if (i == 3 || i == 5 || i == 7 || i == 9) {
            text += '-';
        }
    }
    return text;
}

std::string Escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not taken for control characters
    // below and pass through unchanged. The surrounding quotes are left to the caller.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20) {
                out += fmt::format("\\u{:04x}", c);
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

std::string Number(const std::optional<double>& value)
{
    return value ? fmt::format("{}", *value) : "null";
}

} // namespace

void ImpressionDataWrapper::AdLoaded(AdInformation information)
{
    m_impressionData = std::move(information);
    m_adUniqueId = NewGuid();
    // Once this is cleared, a later pause and resume no longer shifts the load start, so the
    // measured duration stays fixed.
    m_loading = false;
    m_loadedTime = Now();
}

void ImpressionDataWrapper::AdPaid(AdInformation information)
{
    // Replaces the information as a whole, so a field absent from the paid data does not keep its
    // loaded value.
    m_impressionData = std::move(information);
}

const CoreCompetitorImpressionData& ImpressionDataWrapper::GetCompetitorImpressionData()
{
    if (!m_competitorImpressionData) {
        // The ad's JSON goes in unquoted, as a nested object. The result is kept: a later AdPaid
        // does not change it, only newly attached competitor data does.
        m_competitorImpressionData = CoreCompetitorImpressionData{
            std::nullopt, "", "{\"" + std::string(MEDIATION_PROVIDER_NAME) + "\":" + GetJsonRepresentation() + "}"};
    }
    return *m_competitorImpressionData;
}

std::optional<double> ImpressionDataWrapper::GetRevenue() const
{
    return m_impressionData ? m_impressionData->revenue : std::nullopt;
}

std::string ImpressionDataWrapper::GetJsonRepresentation() const
{
    // Without information the result is still a valid JSON object, so it can be nested like a real
    // record.
    if (!m_impressionData) {
        return "{\"Error\": \"Mediator Json Empty for " + std::string(MEDIATION_PROVIDER_NAME) + "\"}";
    }
    const AdInformation& i = *m_impressionData;
    return "{\"auctionId\":\"" + Escaped(i.auctionId) + "\",\"adUnit\":\"" + Escaped(i.adUnit) + "\",\"country\":\"" +
           Escaped(i.country) + "\",\"ab\":\"" + Escaped(i.ab) + "\",\"segmentName\":\"" + Escaped(i.segmentName) +
           "\",\"adNetwork\":\"" + Escaped(i.adNetwork) + "\",\"instanceName\":\"" + Escaped(i.instanceName) +
           "\",\"instanceId\":\"" + Escaped(i.instanceId) + "\",\"revenue\":" + Number(i.revenue) +
           ",\"precision\":\"" + Escaped(i.precision) + "\",\"lifetimeRevenue\":" + Number(i.lifetimeRevenue) +
           ",\"encryptedCPM\":\"" + Escaped(i.encryptedCPM) + "\"}";
}

std::string GetAdFormatStandard(const std::string& adUnit)
{
    return adUnit == "rewarded_video" ? "reward" : adUnit;
}

} // namespace ZRAds::Ads
