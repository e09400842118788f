// Injected into the feedback survey page: adds a round close button in the top corner. Pressing it sends the page
// message "x_button" through the web view's message scheme, which closes the survey.
function initXButton() {
    if (document.getElementById("quillo-x-button")) {
        return;
    }
    var button = document.createElement("button");
    button.id = "quillo-x-button";
    button.setAttribute("aria-label", "Close");
    button.textContent = "\u00D7";
    var style = button.style;
    style.position = "fixed";
    style.top = "12px";
    style.right = "12px";
    style.width = "48px";
    style.height = "48px";
    style.borderRadius = "24px";
    style.border = "none";
    style.background = "#EF5350";
    style.color = "#FFFFFF";
    style.fontSize = "32px";
    style.lineHeight = "48px";
    style.fontWeight = "bold";
    style.boxShadow = "0 3px 0 #B23B39";
    style.zIndex = "2147483647";
    button.addEventListener("click", function () {
        window.location.href = "quillo://x_button";
    });
    document.body.appendChild(button);
}
